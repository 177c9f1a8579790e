// The parts of the Spalart-Allmaras model that the solver shares with the
// tools: the turbulence settings, the eddy viscosity and the turbulence value
// behind a no-slip wall.
#pragma once

#include "Global.h"

namespace vorn {

// Completes the turbulence settings of every region after the user input.
void turbDeriveSettings(Global& g);

// Eddy viscosity of the cells first..last of the region's current level
// (none while reg.eddyViscosityDeferred).
void turbEddyViscosity(Region& reg, int first, int last);
// Eddy viscosity of the cells first..last of one level: tv(viscSlot) becomes
// mu + mu_t and tv(condSlot) the laminar conductivity plus cp mu_t / Pr_t.
// cp is read from gasProps(1, p * gasColumnFlag).
void saEddyViscosity(int first, int last, int gasColumnFlag, double invPrTurb, double cv1Cubed, int viscSlot,
                     int condSlot, const RealArray& turbVar, const RealArray& cv, const RealArray& gasProps,
                     RealArray& tv);

// The turbulence dummy cells behind a no-slip wall patch of the region's
// current level.
void turbBcNoslipWall(Region& reg, Patch& patch);

}  // namespace vorn
