#include "Allocation.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

// Creates the turbulence arrays of every level of region r over all cells of
// the level, dummy layers included. Only turbJac is initialised (to zero);
// the others are filled by the solution file, the wall distance and the
// iteration.
void turbAllocateRegionLevels(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const bool dualTime = g.flowType == FLOW_UNSTEADY && g.solverType == SOLVER_DUAL_TIME;
  allocateOrStop(g, [&] {
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      Level& l = levelOf(reg, lev);
      const Box b = cellRangeWithDummies(reg, lev);
      const Strides s = cellStrides(reg, lev);
      const long long first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s.di, s.dij);
      const long long last = linearIndex(b.iend, b.jend, b.kend, s.di, s.dij);
      const int n = l.nTurbEq;

      l.turbVar.allocate(1, n, first, last);
      l.turbVarOld.allocate(1, n, first, last);
      l.turbRhs.allocate(1, n, first, last);
      l.turbDiss.allocate(1, n, first, last);
      l.turbJac.allocate(1, n * n, first, last);
      if (dualTime && lev == 1) {
        l.turbVarN.allocate(1, n, first, last);
        l.turbVarNm1.allocate(1, n, first, last);
        l.turbVarNm2.allocate(1, n, first, last);
        l.turbTimeSource.allocate(1, n, first, last);
      }
      l.turbJac.fill(0.0);
      if (l.nTurbGrad >= 1) l.turbGrad.allocate(1, l.nTurbGrad, first, last);
      l.wallDist.allocate(first, last);
    }
  });
}

}  // namespace vorn
