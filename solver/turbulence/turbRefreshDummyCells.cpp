#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Refill of the turbulence dummy cells of every turbulent region after its
// values changed: boundary conditions of every region, then the completion of
// each, with the coupling interface for external regions.
void turbRefreshDummyCells(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isTurbulentRegion(g, reg)) continue;
    turbBoundaryConditions(g, r);
    if (reg.external != 0) getBoundaryValues(reg, 0, 1);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isTurbulentRegion(g, reg)) continue;
    turbCompleteDummyCells(g, r);
    if (reg.external != 0) sendBoundaryValues(reg, 0, 1);
  }
  if (g.nProcs > 1)
    for (int r = 1; r <= g.nRegions; ++r)
      if (isTurbulentRegion(g, regionOf(g, r))) transferBuffers(g, r, 0, 0, kTurbulenceVariables);
}

}  // namespace vorn
