/*
 * Copies one set of variables from the next coarser level to the current one, then computes the
 * dependent variables, dummy cells included.
 */
#include "Boundary.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void refineVariables(Global& g, const VariableSet& set, void (*refreshDummies)(Global& g)) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg) || !set.heldBy(reg)) continue;
    const int f = reg.curLevel;
    copyCoarseCells(reg, f, levelOf(reg, f + 1).*set.values, levelOf(reg, f).*set.values);
    if (g.nProcs > 1) sendDummyCells(g, r, set);
    const Box b = cellRangeWithDummies(reg, f);
    const Strides s = cellStrides(reg, f);
    set.refresh(reg, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s), 1);
  }
  // Runs once, after the loop, so that all owned regions already hold their new state.
  refreshDummies(g);
}

}  // namespace vorn
