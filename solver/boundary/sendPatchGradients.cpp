#include "Boundary.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Packs the gradients of the set in the cell layers behind patch p for the
// partner region srcReg on another processor (values unrotated).
void sendPatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  bnd::packPatch(l, cellStrides(reg, lev), p, srcReg.dumcells, l.*set.gradients, set.gradientComponents(l),
                 p.*set.sendBuf);
}

}  // namespace vorn
