#include "Routines.h"
#include "TurbBcUtil.h"
#include "Turbulence.h"

namespace vorn {

// Inflow and injection patches: every dummy layer holds the prescribed value.
void turbBcInflow(Region& reg, Patch& p) {
  Level& l = levelOf(reg, reg.curLevel);
  turbbc::fillPatchDummies(reg, p, [&](const bnd::PatchDummy& c) {
    l.turbVar(1, c.d) = turbbc::prescribedValue(l, p, c.i, c.j, c.k, c.b);
  });
}

}  // namespace vorn
