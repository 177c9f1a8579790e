// Local time steps and convective spectral radii of one region on its current
// grid level: srad (per index direction, convective only) and tstep (without
// the CFL number), dummy cells included. In unsteady runs (flowType 1) deltaT
// of the case record is lowered to the smallest local step of the interior.
#pragma once

#include "Global.h"

namespace vorn {

void timeStepInviscid(Global& g, Region& reg);
// As timeStepInviscid, with the viscous spectral radius added to the time step.
void timeStepViscous(Global& g, Region& reg);

}  // namespace vorn
