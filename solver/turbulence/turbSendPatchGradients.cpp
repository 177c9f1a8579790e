#include "ModError.h"
#include "TurbExchange.h"
#include "Turbulence.h"

namespace vorn {

// Packs the turbulence gradients of the cell layers behind patch p for the
// partner region srcReg on another processor (unrotated).
void turbSendPatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  turbPackPatch(l, cellStrides(reg, lev), p, srcReg.dumcells, l.turbGrad, l.nTurbGrad, p.turbSendBuf);
}

}  // namespace vorn
