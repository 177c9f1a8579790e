#include "DummyEdges.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Unpacks the turbulence variables of edge and corner dummy cells received
// from regions on other processors; each cell then gets its eddy viscosity.
// With one processor no region qualifies and nothing changes.
void turbReceiveEdgeCornerCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  for (int k = 1; k <= g.nRegions; ++k) {
    if (regionOf(g, k).proc == g.myProc) continue;
    Level& l = levelOf(reg, lev);
    const RegionExchange& ex = l.recvList[static_cast<std::size_t>(k - 1)];
    const int n = ex.nCells;
    if (n <= 0) continue;
    const int ne = l.nTurbEq;
    const Strides st = cellStrides(reg, lev);
    int m = 0;
    auto unpack = [&](const EdgeSource& list, const Box& box) {
      if (list.found == 0) return;
      edges::forEachBoxCell(box, st, [&](std::size_t t, int d) {
        if (list.src[t].srcRegion != k) return;
        ++m;
        for (int v = 1; v <= ne; ++v) l.turbVar(v, d) = ex.turbBuf((v - 1) * n + m);
        turbEddyViscosity(reg, d, d);
      });
    };
    for (int e = 1; e <= 12; ++e) unpack(l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e));
    for (int c = 1; c <= 8; ++c) unpack(l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c));
  }
}

}  // namespace vorn
