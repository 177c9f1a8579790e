#include "Routines.h"
#include "TurbBcUtil.h"
#include "Turbulence.h"

namespace vorn {

// Outflow and slip-wall patches: linear extrapolation from inside, never negative.
void turbBcExtrapolate(Region& reg, Patch& p) {
  Level& l = levelOf(reg, reg.curLevel);
  turbbc::fillPatchDummies(reg, p, [&](const bnd::PatchDummy& c) {
    for (int m = 1; m <= l.nTurbEq; ++m) l.turbVar(m, c.d) = turbbc::extrapolated(l.turbVar, m, c.d, c.step);
  });
}

}  // namespace vorn
