#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"
#include "Routines.h"

namespace vorn {

namespace {

// Copies the sources of one edge or corner box that lie on this processor.
void copyList(Global& g, Region& reg, const EdgeSource& list, const Box& box, int lev, int onStart, EdgeDeps deps) {
  if (list.found == 0) return;
  const Strides st = cellStrides(reg, lev);
  RealArray& cv = levelOf(reg, lev).cv;
  auto copied = [&](std::size_t t) {
    const SourceCell& item = list.src[t];
    return item.srcRegion >= 1 && regionOf(g, item.srcRegion).proc == g.myProc;
  };
  edges::forEachBoxCell(box, st, [&](std::size_t t, int cell) {
    if (!copied(t)) return;
    const SourceCell& item = list.src[t];
    const double* in = levelOf(regionOf(g, item.srcRegion), lev).cv.at(item.srcCell);
    double* out = cv.at(cell);
    if (item.rotate != 0) {
      bnd::rotateCellValues(in, out, std::cos(item.angle), std::sin(item.angle));
    } else {
      for (int m = 0; m < 5; ++m) out[m] = in[m];
    }
  });
  if (deps == EdgeDeps::Refresh) bnd::runDependentVariables(reg, box, st, onStart, copied);
}

}  // namespace

// Edge and corner dummy cells take the values of their source cells in
// regions of this processor, the momentum rotated where the path to the
// source crosses a rotational-periodic connection.
void copyEdgeCornerCells(Global& g, int r, EdgeDeps deps) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);
  for (int e = 1; e <= 12; ++e)
    copyList(g, reg, l.edge[static_cast<std::size_t>(e - 1)], edgeDummyRange(reg, lev, e), lev, onStart, deps);
  for (int c = 1; c <= 8; ++c)
    copyList(g, reg, l.corner[static_cast<std::size_t>(c - 1)], cornerDummyRange(reg, lev, c), lev, onStart, deps);
}

}  // namespace vorn
