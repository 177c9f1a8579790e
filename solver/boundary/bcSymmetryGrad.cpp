#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Gradients behind a symmetry plane. The mirror axis of the whole patch is the
// dominant component of its first face vector; the five components odd under
// that mirror take the mirror cell's value reversed, the other seven keep the
// boundary cell's value.
void bcSymmetryGrad(Region& reg, Patch& p) {
  static constexpr int kOdd[3][5] = {{2, 3, 4, 5, 9},     // x: dv/dx, dw/dx, dT/dx, du/dy, du/dz
                                     {2, 5, 7, 8, 10},    // y: dv/dx, du/dy, dw/dy, dT/dy, dv/dz
                                     {3, 7, 9, 10, 12}};  // z: dw/dx, dw/dy, du/dz, dv/dz, dT/dz
  const int axis = bnd::symmetryAxis(reg, p, reg.curLevel);
  if (axis < 0) return;
  RealArray& grad = levelOf(reg, reg.curLevel).grad;
  const int* odd = kOdd[axis];

  bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
    for (int n = 0; n < 5; ++n) grad(odd[n], c.d) = -grad(odd[n], c.m);
  });
}

}  // namespace vorn
