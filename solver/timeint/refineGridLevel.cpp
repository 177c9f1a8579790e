#include <algorithm>

#include "Boundary.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

namespace {

// Every interior cell of level f takes the state of the coarse cell of
// level f + 1 that covers it. A fine direction with an odd cell count has a
// last layer that no coarse cell covers; it takes the state of the nearest
// coarse cell, the last one of that direction.
void copyCoarseSolution(Region& reg, int f) {
  const int c = f + 1;
  const Level& lc = levelOf(reg, c);
  Level& lf = levelOf(reg, f);
  const Strides sc = cellStrides(reg, c);
  const Strides sf = cellStrides(reg, f);
  for (int k = 1; k <= lf.kcells; ++k) {
    const int kc = std::min((k + 1) / 2, lc.kcells);
    for (int j = 1; j <= lf.jcells; ++j) {
      const int jc = std::min((j + 1) / 2, lc.jcells);
      for (int i = 1; i <= lf.icells; ++i) {
        const int ic = std::min((i + 1) / 2, lc.icells);
        const double* from = lc.cv.at(linearIndex(ic, jc, kc, sc));
        double* to = lf.cv.at(linearIndex(i, j, k, sf));
        std::copy(from, from + 5, to);
      }
    }
  }
}

}  // namespace

void refineGridLevel(Global& g) {
  const int f = g.curLevel - 1;
  g.startLevel -= 1;
  g.curLevel = f;

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.curLevel = f;
    if (!isOwned(g, reg)) continue;
    Level& lf = levelOf(reg, f);
    copyCoarseSolution(reg, f);
    fillDummyFaces(reg, f, lf.cv);
    fillDummyEdges(reg, f, lf.cv);
    fillDummyCorners(reg, f, lf.cv);
    if (g.nProcs > 1) sendDummyCells(g, r);
    const Box b = cellRangeWithDummies(reg, f);
    const Strides s = cellStrides(reg, f);
    dependentVariables(reg, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s), 1, 1);
  }

  refreshDummyCells(g);
}

}  // namespace vorn
