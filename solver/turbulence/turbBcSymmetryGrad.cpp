#include <algorithm>
#include <cmath>

#include "BoundaryUtil.h"
#include "Turbulence.h"

namespace vorn {

// Turbulence gradients behind a symmetry plane. The mirror axis of the whole
// patch is the dominant component of its first face vector (a tie of the two
// largest selects z); that derivative of every equation takes the mirror
// cell's value reversed, the others keep the boundary cell's values.
void turbBcSymmetryGrad(Region& reg, Patch& p) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box box = patchCellRange(reg, p, lev);
  if (box.empty()) return;
  const double* s0 =
      bnd::faceVectors(l, p.face).at(bnd::wallFaceNode(p.face, box.ibeg, box.jbeg, box.kbeg, nodeStrides(reg, lev)));
  const double ax = std::abs(s0[0]), ay = std::abs(s0[1]), az = std::abs(s0[2]);
  const int d = ax > std::max(ay, az) ? 1 : (ay > std::max(ax, az) ? 2 : 3);
  RealArray& grad = l.turbGrad;
  const int ne = l.nTurbEq;
  bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
    for (int m = 1; m <= ne; ++m) grad(3 * (m - 1) + d, c.d) = -grad(3 * (m - 1) + d, c.m);
  });
}

}  // namespace vorn
