#include "BoundaryUtil.h"
#include "Turbulence.h"

namespace vorn {

// Turbulence gradients behind a symmetry plane. The mirror axis of the whole
// patch is the dominant component of its first face vector (a tie of the two
// largest selects z); that derivative of every equation takes the mirror
// cell's value reversed, the others keep the boundary cell's values.
void turbBcSymmetryGrad(Region& reg, Patch& p) {
  const int axis = bnd::symmetryAxis(reg, p, reg.curLevel);
  if (axis < 0) return;
  Level& l = levelOf(reg, reg.curLevel);
  RealArray& grad = l.turbGrad;
  const int ne = l.nTurbEq;
  const int d = axis + 1;
  bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
    for (int m = 1; m <= ne; ++m) grad(3 * (m - 1) + d, c.d) = -grad(3 * (m - 1) + d, c.m);
  });
}

}  // namespace vorn
