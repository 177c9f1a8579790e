#include "Boundary.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void refineGridLevel(Global& g) {
  const int f = g.curLevel - 1;
  g.startLevel -= 1;
  g.curLevel = f;

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.curLevel = f;
    if (!isOwned(g, reg)) continue;
    Level& lf = levelOf(reg, f);
    copyCoarseCells(reg, f, levelOf(reg, f + 1).cv, lf.cv);
    if (g.nProcs > 1) sendDummyCells(g, r);
    const Box b = cellRangeWithDummies(reg, f);
    const Strides s = cellStrides(reg, f);
    dependentVariables(reg, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s), 1, 1);
  }

  refreshDummyCells(g);
}

}  // namespace vorn
