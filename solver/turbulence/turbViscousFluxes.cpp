/*
 * Adds viscous fluxes for Spalart-Allmaras regions only; other regions stay untouched.
 */
#include "Turbulence.h"

namespace vorn {

void turbViscousFluxes(Region& reg) {
  if (reg.turbModel == TURB_SPALART_ALLMARAS) saViscousFluxes(reg);
}

}  // namespace vorn
