#include "DummyEdges.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Every edge and corner dummy cell of the turbulence variables becomes the
// mean of its two neighbours one layer closer to the block, then gets its
// eddy viscosity (computed once all means are set: it depends on the cell's
// own values only).
void turbAverageEdgeCells(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& q = l.turbVar;
  const int ne = l.nTurbEq;
  edges::forEachEdgeMean(reg, [&](int dest, int a, int b) {
    const double* qa = q.at(a);
    const double* qb = q.at(b);
    double* out = q.at(dest);
    for (int m = 0; m < ne; ++m) out[m] = 0.5 * (qa[m] + qb[m]);
  });
  const Strides st = cellStrides(reg, lev);
  edges::forEachEdgeCornerBox(reg, lev, [&](const Box& box) {
    edges::forEachRun(box, st, [&](int first, int last) { turbEddyViscosity(reg, first, last); });
  });
}

}  // namespace vorn
