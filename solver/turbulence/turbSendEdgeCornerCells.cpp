#include "ModError.h"
#include "Turbulence.h"

namespace vorn {

// Packs, for every region on another processor, the turbulence variables of
// this region's cells that are sources of that region's edge and corner
// dummy cells, in the order of its source lists.
void turbSendEdgeCornerCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ne = l.nTurbEq;
  for (int k = 1; k <= g.nRegions; ++k) {
    Region& other = regionOf(g, k);
    if (k == r || other.proc == g.myProc) continue;
    RegionExchange& ex = l.sendList[static_cast<std::size_t>(k - 1)];
    const int n = ex.nCells;
    if (n <= 0) continue;
    const Level& ol = levelOf(other, lev);
    if (ol.nTurbEq != ne) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
    int m = 0;
    auto pack = [&](const EdgeSource& list) {
      if (list.found == 0) return;
      for (const SourceCell& item : list.src) {
        if (item.srcRegion != r) continue;
        ++m;
        for (int v = 1; v <= ne; ++v) ex.turbBuf((v - 1) * n + m) = l.turbVar(v, item.srcCell);
      }
    };
    for (const EdgeSource& list : ol.edge) pack(list);
    for (const EdgeSource& list : ol.corner) pack(list);
  }
}

}  // namespace vorn
