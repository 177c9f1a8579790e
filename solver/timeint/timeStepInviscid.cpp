/*
 * Inviscid variant of the shared localTimeStep template, chosen at compile time.
 */
#include "LocalTimeStep.h"
#include "LocalTimeStepKernel.h"

namespace vorn {

void timeStepInviscid(Global& g, Region& reg) { localTimeStep<false>(g, reg); }

}  // namespace vorn
