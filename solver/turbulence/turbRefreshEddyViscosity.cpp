#include "Multigrid.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// The eddy viscosity of every turbulent region from the current flow state,
// then the turbulence dummy cells (each with its own eddy viscosity). Between
// turbulence steps the flow moves on (the flow steps without a turbulence
// step, the prolongation of a cycle); refreshed after each of them, these
// values depend on nothing but the solution, so start-up rebuilds from a
// saved solution exactly what the run had. Where the refill sets the eddy
// viscosity of every dummy cell (turbRefillSetsEveryDummy), the interior
// cells alone are formed here; elsewhere the whole array.
void turbRefreshEddyViscosity(Global& g) {
  for (Region& reg : g.regions) {
    if (!isTurbulentRegion(g, reg)) continue;
    const int lev = reg.curLevel;
    if (turbRefillSetsEveryDummy(g, reg)) {
      forEachInteriorRow(reg, lev, [&](int first, int last) { turbEddyViscosity(reg, first, last); });
    } else {
      const LevelCells span = levelCellSpan(reg, lev);
      turbEddyViscosity(reg, span.first, span.last);
    }
  }
  turbRefreshDummyCells(g);
}

}  // namespace vorn
