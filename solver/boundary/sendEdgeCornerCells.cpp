#include "Boundary.h"
#include "ModError.h"

namespace vorn {

// Packs, for every region on another processor, the values of the set in
// this region's cells that are sources of that region's edge and corner
// dummy cells, in the order of its source lists.
void sendEdgeCornerCells(Global& g, int r, const VariableSet& set) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const RealArray& q = l.*set.values;
  const int nv = set.components(l);
  for (int rb = 1; rb <= g.nRegions; ++rb) {
    Region& other = regionOf(g, rb);
    if (other.proc == g.myProc) continue;
    RegionExchange& ex = l.sendList[static_cast<std::size_t>(rb - 1)];
    const int n = ex.nCells;
    if (n <= 0) continue;
    const Level& ol = levelOf(other, lev);
    if (set.components(ol) != nv) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
    RealArray& buf = ex.*set.edgeBuf;
    int s = 0;
    auto pack = [&](const EdgeSource& list) {
      if (list.found == 0) return;
      for (const SourceCell& item : list.src) {
        if (item.srcRegion != r) continue;
        ++s;
        const double* v = q.at(item.srcCell);
        for (int m = 0; m < nv; ++m) buf(m * n + s) = v[m];
      }
    };
    for (const EdgeSource& list : ol.edge) pack(list);
    for (const EdgeSource& list : ol.corner) pack(list);
  }
}

}  // namespace vorn
