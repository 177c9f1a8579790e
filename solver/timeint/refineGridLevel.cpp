/*
 * Makes the next finer level the start level and fills it from the present one. Gas properties
 * come first, then the flow variables, then the turbulence variables if a model is on.
 */
#include "Boundary.h"
#include "IndexHelpers.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void refineGridLevel(Global& g) {
  const int f = g.curLevel - 1;
  g.startLevel -= 1;
  // Must precede refineVariables, which takes its target level from reg.curLevel.
  setCurrentLevel(g, f);

  // The gas properties of the new level's cells, which its dependent
  // variables read.
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const Box b = cellRangeWithDummies(reg, f);
    const Strides s = cellStrides(reg, f);
    Level& lf = levelOf(reg, f);
    gasProperties(linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s), lf.gasPerCell[0],
                  lf.gasPerCell[1], reg.cp, reg.gamma, lf.gasProps);
  }
  refineVariables(g, kFlowVariables, refreshDummyCells);
  if (g.turbOn != 0) refineVariables(g, kTurbulenceVariables, turbRefreshDummyCells);
}

}  // namespace vorn
