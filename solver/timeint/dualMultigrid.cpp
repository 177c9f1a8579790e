#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

DriverState& dualMultigridState() {
  static DriverState state;
  return state;
}

// Dual time stepping whose inner iteration is one multigrid cycle.
void dualMultigrid(Global& g, double timeSpan) {
  advanceDualTime(g, timeSpan, dualMultigridState(), InnerIteration::MultigridCycle);
}

}  // namespace vorn
