// Spalart-Allmaras turbulence model: routines used within the model. The
// entry points that other areas call are declared in Routines.h.
#pragma once

#include "Global.h"

namespace vorn {

// Eddy viscosity of the cells first..last of one level: tv(viscSlot) becomes
// mu + mu_t and tv(condSlot) the laminar conductivity plus cp mu_t / Pr_t.
// cp is read from gasProps(1, p * gasColumnFlag).
void saEddyViscosity(int first, int last, int gasColumnFlag, double invPrTurb, double cv1Cubed, int viscSlot,
                     int condSlot, const RealArray& turbVar, const RealArray& cv, const RealArray& gasProps,
                     RealArray& tv);

}  // namespace vorn
