#include "Boundary.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

void initSolution(Global& g) {
  readSolution(g);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    // All cells of the current level, dummy layers included.
    const Box b = cellRangeWithDummies(reg, reg.curLevel);
    const Strides s = cellStrides(reg, reg.curLevel);
    const int first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
    const int last = linearIndex(b.iend, b.jend, b.kend, s);
    dependentVariables(reg, first, last, 1, 1);
    bcInjectionMassFlux(g, reg);
    if (reg.external != 0) getBoundaryValues(reg, 1, 1);
  }
  // Every dummy cell from the state read, before anything reads it: the file
  // holds in them whatever its writer put there (vnprep each region's own
  // state, also behind connections and symmetry planes), while the run sets
  // them only after its first stage. A file saved by a run holds what this
  // refill gives, so a continued run reads what the uninterrupted one read.
  // Time-accurate runs begin with Runge-Kutta steps of the physical
  // equations, whose refills take no preconditioning.
  const int precondOn = g.precondOn;
  if (g.flowType == FLOW_UNSTEADY) g.precondOn = 0;
  refreshDummyCells(g);
  g.precondOn = precondOn;
  // The eddy viscosity and the turbulence dummy cells as the run refreshes
  // them after every iteration.
  if (g.turbOn != 0) turbRefreshEddyViscosity(g);
  setLimiterConstants(g);
}

}  // namespace vorn
