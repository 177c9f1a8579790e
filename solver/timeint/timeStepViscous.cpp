/*
 * Viscous counterpart of timeStepInviscid: the same template with its flag true.
 */
#include "LocalTimeStep.h"
#include "LocalTimeStepKernel.h"

namespace vorn {

void timeStepViscous(Global& g, Region& reg) { localTimeStep<true>(g, reg); }

}  // namespace vorn
