/*
 * Hands the region to saDissipation under Spalart-Allmaras; for other models, does nothing.
 */
#include "Turbulence.h"

namespace vorn {

void turbDissipation(Global&, Region& reg) {
  if (reg.turbModel == TURB_SPALART_ALLMARAS) saDissipation(reg);
}

}  // namespace vorn
