#include "BoundaryUtil.h"
#include "TurbBcUtil.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Symmetry plane: every dummy cell takes the values of its mirror cell.
void turbBcSymmetry(Region& reg, Patch& p) {
  Level& l = levelOf(reg, reg.curLevel);
  turbbc::fillPatchDummies(reg, p, [&](const bnd::PatchDummy& c) {
    for (int m = 1; m <= l.nTurbEq; ++m) l.turbVar(m, c.d) = l.turbVar(m, c.m);
  });
}

}  // namespace vorn
