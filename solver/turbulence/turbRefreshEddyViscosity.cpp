#include "Multigrid.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// The eddy viscosity of the whole array of every turbulent region from the
// current flow state, then the turbulence dummy cells (each with its own eddy
// viscosity). Between turbulence steps the flow moves on (the flow steps
// without a turbulence step, the prolongation of a cycle); refreshed after
// each of them, these values depend on nothing but the solution, so start-up
// rebuilds from a saved solution exactly what the run had.
void turbRefreshEddyViscosity(Global& g) {
  for (Region& reg : g.regions) {
    if (!isTurbulentRegion(g, reg)) continue;
    const LevelCells span = levelCellSpan(reg, reg.curLevel);
    turbEddyViscosity(reg, span.first, span.last);
  }
  turbRefreshDummyCells(g);
}

}  // namespace vorn
