#include "IndexHelpers.h"
#include "LevelArrays.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Grid sequencing of the turbulence variables: every interior cell of the
// level that has just become the finest in use takes the values of the coarse
// cell covering it (a last odd layer that no coarse cell covers takes those of
// the nearest one), the dummy layers those of their boundary cells; then the
// eddy viscosity, the boundary conditions and the dummy cells of the level.
void turbRefineGridLevel(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isTurbulentRegion(g, reg)) continue;
    const int f = reg.curLevel, c = f + 1;
    Level& lf = levelOf(reg, f);
    copyCoarseCells(reg, f, levelOf(reg, c).turbVar, lf.turbVar);
    if (g.nProcs > 1) sendDummyCells(g, r, kTurbulenceVariables);
    const Box b = cellRangeWithDummies(reg, f);
    const Strides s = cellStrides(reg, f);
    turbEddyViscosity(reg, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s));
  }
  turbRefreshDummyCells(g);
}

}  // namespace vorn
