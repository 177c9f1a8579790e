#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"
#include "Routines.h"

namespace vorn {

namespace {

// Unpacks the items of one source list whose source region is ra.
void unpackList(Region& reg, const EdgeSource& list, const Box& box, const Strides& st, int ra, const RealArray& buf,
                int n, int& s, int onStart, EdgeDeps deps) {
  if (list.found == 0) return;
  RealArray& cv = levelOf(reg, reg.curLevel).cv;
  edges::forEachBoxCell(box, st, [&](std::size_t t, int d) {
    const SourceCell& item = list.src[t];
    if (item.srcRegion != ra) return;
    ++s;
    double v[5];
    for (int m = 0; m < 5; ++m) v[m] = buf(m * n + s);
    double* out = cv.at(d);
    if (item.rotate != 0) {
      bnd::rotateCellValues(v, out, std::cos(item.angle), std::sin(item.angle));
    } else {
      for (int m = 0; m < 5; ++m) out[m] = v[m];
    }
  });
  if (deps == EdgeDeps::Refresh)
    bnd::runDependentVariables(reg, box, st, onStart, [&](std::size_t t) { return list.src[t].srcRegion == ra; });
}

}  // namespace

// Unpacks the edge and corner values received from regions on other
// processors. With one processor no region qualifies and nothing changes.
void receiveEdgeCornerCells(Global& g, int r, EdgeDeps deps) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  for (int ra = 1; ra <= g.nRegions; ++ra) {
    if (regionOf(g, ra).proc == g.myProc) continue;
    Level& l = levelOf(reg, lev);
    const RegionExchange& ex = l.recvList[static_cast<std::size_t>(ra - 1)];
    const int n = ex.nCells;
    if (n <= 0) continue;
    const Strides st = cellStrides(reg, lev);
    int s = 0;
    for (int e = 1; e <= 12; ++e)
      unpackList(reg, l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e), st, ra, ex.buf, n, s,
                 onStart, deps);
    for (int c = 1; c <= 8; ++c)
      unpackList(reg, l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c), st, ra, ex.buf, n, s,
                 onStart, deps);
  }
}

}  // namespace vorn
