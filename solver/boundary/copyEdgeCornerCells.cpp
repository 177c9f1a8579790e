#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"
#include "ModError.h"

namespace vorn {

namespace {

// Copies the sources of one edge or corner box that lie on this processor.
void copyList(Global& g, Region& reg, const VariableSet& set, const EdgeSource& list, const Box& box, int lev,
              int onStart, EdgeDeps deps) {
  if (list.found == 0) return;
  const Strides st = cellStrides(reg, lev);
  Level& l = levelOf(reg, lev);
  RealArray& q = l.*set.values;
  const int nv = set.components(l);
  auto copied = [&](std::size_t t) {
    const SourceCell& item = list.src[t];
    return item.srcRegion >= 1 && regionOf(g, item.srcRegion).proc == g.myProc;
  };
  edges::forEachBoxCell(box, st, [&](std::size_t t, int cell) {
    if (!copied(t)) return;
    const SourceCell& item = list.src[t];
    const Level& src = levelOf(regionOf(g, item.srcRegion), lev);
    if (set.components(src) != nv) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
    const double* in = (src.*set.values).at(item.srcCell);
    double* out = q.at(cell);
    if (item.rotate != 0) {
      turnValues(set, in, out, nv, std::cos(item.angle), std::sin(item.angle));
    } else {
      for (int m = 0; m < nv; ++m) out[m] = in[m];
    }
  });
  if (deps == EdgeDeps::Refresh)
    edges::forEachSetRun(box, st, copied, [&](int first, int last) { set.refresh(reg, first, last, onStart); });
}

}  // namespace

// Edge and corner dummy cells take the values of the set in their source
// cells in regions of this processor, the momentum turned where the path to
// the source crosses a rotational-periodic connection.
void copyEdgeCornerCells(Global& g, int r, EdgeDeps deps, const VariableSet& set) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);
  for (int e = 1; e <= 12; ++e)
    copyList(g, reg, set, l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e), lev, onStart, deps);
  for (int c = 1; c <= 8; ++c)
    copyList(g, reg, set, l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c), lev, onStart, deps);
}

}  // namespace vorn
