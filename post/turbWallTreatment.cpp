/*
 * Applies turbBcNoslipWall to the no-slip patches of a Spalart-Allmaras region on its current
 * level; vnpost calls it after turbEddyViscosity.
 */
#include "Post.h"
#include "TurbModel.h"

namespace vorn {

void turbWallTreatment(Global& g, int r) {
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, reg.curLevel);
  for (int p = 1; p <= reg.nPatches; ++p) {
    Patch& patch = patchOf(l, p);
    if (patchType(patch.bcType).wall == WallKind::NoSlip && reg.turbModel == TURB_SPALART_ALLMARAS)
      turbBcNoslipWall(reg, patch);
  }
}

}  // namespace vorn
