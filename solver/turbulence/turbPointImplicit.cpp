/*
 * Hands cells first to last to the Spalart-Allmaras point-implicit scaling; under any other model
 * turbRhs stays unscaled.
 */
#include "Turbulence.h"

namespace vorn {

void turbPointImplicit(Region& reg, int first, int last, double factor) {
  if (reg.turbModel != TURB_SPALART_ALLMARAS) return;
  Level& l = levelOf(reg, reg.curLevel);
  saPointImplicit(first, last, factor, l.turbJac, l.vol, l.tstep, l.turbRhs);
}

}  // namespace vorn
