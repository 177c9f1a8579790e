#include <algorithm>
#include <cmath>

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
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& grad = l.grad;
  const Box box = patchCellRange(reg, p, lev);
  if (box.empty()) return;

  const double* s0 =
      bnd::faceVectors(l, p.face).at(bnd::wallFaceNode(p.face, box.ibeg, box.jbeg, box.kbeg, nodeStrides(reg, lev)));
  const double ax = std::abs(s0[0]), ay = std::abs(s0[1]), az = std::abs(s0[2]);
  const int axis = ax > std::max(ay, az) ? 0 : (ay > std::max(ax, az) ? 1 : 2);
  const int* odd = kOdd[axis];

  bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
    for (int n = 0; n < 5; ++n) grad(odd[n], c.d) = -grad(odd[n], c.m);
  });
}

}  // namespace vorn
