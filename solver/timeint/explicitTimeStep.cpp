#include "LocalTimeStep.h"
#include "TimeInt.h"

namespace vorn {

// The physical time step of an explicit step: every owned region lowers
// deltaT to its smallest local step, then globalTimeStep scales it by the
// CFL numbers and bounds it by timeStep.
void explicitTimeStep(Global& g) {
  g.deltaT = 1e30;
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    if (reg.flowModel != FLOW_EULER)
      timeStepViscous(g, reg);
    else
      timeStepInviscid(g, reg);
  }
  globalTimeStep(g);
}

}  // namespace vorn
