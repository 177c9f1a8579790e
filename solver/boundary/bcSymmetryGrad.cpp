#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Gradients of the set behind a symmetry plane. The mirror axis of the whole
// patch is the dominant component of its first face vector (a tie of the two
// largest selects z); the components odd under that mirror take the mirror
// cell's value reversed, the others keep the boundary cell's value. Odd are,
// of the flow's twelve, the derivatives of the normal velocity along the
// plane and those of the other quantities across it; of gradients per
// variable, the derivative across the plane.
void bcSymmetryGrad(Region& reg, Patch& p, const VariableSet& set) {
  static constexpr int kOdd[3][5] = {{2, 3, 4, 5, 9},     // x: dv/dx, dw/dx, dT/dx, du/dy, du/dz
                                     {2, 5, 7, 8, 10},    // y: dv/dx, du/dy, dw/dy, dT/dy, dv/dz
                                     {3, 7, 9, 10, 12}};  // z: dw/dx, dw/dy, du/dz, dv/dz, dT/dz
  const int axis = bnd::symmetryAxis(reg, p, reg.curLevel);
  if (axis < 0) return;
  Level& l = levelOf(reg, reg.curLevel);
  RealArray& grad = l.*set.gradients;

  if (set.gradientLayout == GradientLayout::VelocityTemperature) {
    const int* odd = kOdd[axis];
    bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
      for (int n = 0; n < 5; ++n) grad(odd[n], c.d) = -grad(odd[n], c.m);
    });
  } else {
    const int ng = set.gradientComponents(l);
    bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
      for (int m = axis + 1; m <= ng; m += 3) grad(m, c.d) = -grad(m, c.m);
    });
  }
}

}  // namespace vorn
