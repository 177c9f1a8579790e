#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

// Dual time stepping whose inner iteration is one multigrid cycle.
void dualMultigrid(Global& g, double timeSpan) {
  advanceDualTime(g, timeSpan, g.dualMultigridState, InnerIteration::MultigridCycle);
}

}  // namespace vorn
