#include <numbers>

#include "StartUp.h"

namespace vorn {

// In dual time stepping the physical-time term 1.5 V / dt acts on the inner
// iterations like a source. With the reference speed of the preconditioning
// near the flow speed it damps the pressure mode only by about gamma M^2 of
// the unpreconditioned rate, and the inner iterations stall at low Mach. The
// reference speed is therefore kept at least LENGTH / (pi TIMESTEP), the
// speed at which a disturbance of the body's length changes within a step.
void setPrecondBound(Global& g) {
  g.precondUrMin2 = 0.0;
  if (g.precondOn != 1 || g.flowType == FLOW_STEADY || g.solverType != SOLVER_DUAL_TIME || !(g.timeStep > 0.0))
    return;
  const double ur = g.length / (std::numbers::pi * g.timeStep);
  g.precondUrMin2 = ur * ur;
}

}  // namespace vorn
