#include "Multigrid.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// The eddy viscosity of every turbulent region from the current flow state,
// then the turbulence dummy cells (each with its own eddy viscosity). Between
// turbulence steps the flow moves on (the flow steps without a turbulence
// step, the prolongation of a cycle); refreshed after each of them, these
// values depend on nothing but the solution, so start-up rebuilds from a
// saved solution exactly what the run had. On the finest level in use the
// refill sets the eddy viscosity of every dummy cell (every patch applies its
// condition, the block-edge means refresh every edge and corner cell) and
// reads none before it has set it, so the interior cells alone are formed
// here; elsewhere the whole array.
void turbRefreshEddyViscosity(Global& g) {
  for (Region& reg : g.regions) {
    if (!isTurbulentRegion(g, reg)) continue;
    const int lev = reg.curLevel;
    if (lev != g.startLevel || reg.external != 0) {
      const LevelCells span = levelCellSpan(reg, lev);
      turbEddyViscosity(reg, span.first, span.last);
      continue;
    }
    const Box in = cellRange(reg, lev);
    const Strides st = cellStrides(reg, lev);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        const int first = linearIndex(in.ibeg, j, k, st);
        turbEddyViscosity(reg, first, first + (in.iend - in.ibeg));
      }
  }
  turbRefreshDummyCells(g);
}

}  // namespace vorn
