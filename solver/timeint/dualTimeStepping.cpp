#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

DriverState& dualTimeSteppingState() {
  static DriverState state;
  return state;
}

// Dual time stepping whose inner iteration is one multistage step on the
// finest level in use.
void dualTimeStepping(Global& g, double timeSpan) {
  advanceDualTime(g, timeSpan, dualTimeSteppingState(), InnerIteration::MultistageStep);
}

}  // namespace vorn
