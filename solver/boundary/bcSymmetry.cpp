#include "Boundary.h"
#include "BoundaryUtil.h"
#include "Routines.h"

namespace vorn {

// Symmetry plane: each dummy cell is the mirror image of the interior cell as
// far inside, with the momentum component along the face normal reversed.
void bcSymmetry(Region& reg, Patch& p, int onStart) {
  bnd::mirrorSymmetryLayers(reg, p, levelOf(reg, reg.curLevel).cv,
                            [&](int d) { dependentVariables(reg, d, d, 0, onStart); });
}

}  // namespace vorn
