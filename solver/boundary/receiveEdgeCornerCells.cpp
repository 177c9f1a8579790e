#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"

namespace vorn {

namespace {

// Unpacks the items of one source list whose source region is ra.
void unpackList(Region& reg, const VariableSet& set, const EdgeSource& list, const Box& box, const Strides& st, int ra,
                const RealArray& buf, int n, int& s, int onStart, EdgeDeps deps) {
  if (list.found == 0) return;
  Level& l = levelOf(reg, reg.curLevel);
  RealArray& q = l.*set.values;
  const int nv = set.components(l);
  edges::forEachBoxCell(box, st, [&](std::size_t t, int d) {
    const SourceCell& item = list.src[t];
    if (item.srcRegion != ra) return;
    ++s;
    double* out = q.at(d);
    for (int m = 0; m < nv; ++m) out[m] = buf(m * n + s);
    if (item.rotate != 0) turnValues(set, out, out, nv, std::cos(item.angle), std::sin(item.angle));
  });
  if (deps == EdgeDeps::Refresh)
    edges::forEachSetRun(
        box, st, [&](std::size_t t) { return list.src[t].srcRegion == ra; },
        [&](int first, int last) { set.refresh(reg, first, last, onStart); });
}

}  // namespace

// Unpacks the edge and corner values of the set received from regions on
// other processors. With one processor no region qualifies and nothing
// changes.
void receiveEdgeCornerCells(Global& g, int r, EdgeDeps deps, const VariableSet& set) {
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
      unpackList(reg, set, l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e), st, ra,
                 ex.*set.edgeBuf, n, s, onStart, deps);
    for (int c = 1; c <= 8; ++c)
      unpackList(reg, set, l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c), st, ra,
                 ex.*set.edgeBuf, n, s, onStart, deps);
  }
}

}  // namespace vorn
