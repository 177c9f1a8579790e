#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

// Dual time stepping whose inner iteration is one multistage step on the
// finest level in use.
void dualTimeStepping(Global& g, double timeSpan) {
  advanceDualTime(g, timeSpan, g.dualTimeSteppingState, InnerIteration::MultistageStep);
}

}  // namespace vorn
