#include "Boundary.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Refill of the turbulence dummy cells of every turbulent region after its
// values changed, by the model's boundary conditions.
void turbRefreshDummyCells(Global& g) {
  refreshDummies(g, kTurbulenceVariables, turbBoundaryConditions, turbCompleteDummyCells);
}

}  // namespace vorn
