#include "Boundary.h"
#include "BoundaryUtil.h"
#include "Routines.h"

namespace vorn {

// Symmetry plane: each dummy cell is the mirror image of the interior cell as
// far inside, with the momentum component along the face normal reversed;
// the dependent variables of all layers in one pass after them.
void bcSymmetry(Region& reg, Patch& p, int onStart) {
  bnd::mirrorSymmetryLayers(reg, p, levelOf(reg, reg.curLevel).cv, [](int) {});
  dependentVariables(reg, layersBehind(patchCellRange(reg, p, reg.curLevel), faceStep(p), 1, reg.dumcells), onStart);
}

}  // namespace vorn
