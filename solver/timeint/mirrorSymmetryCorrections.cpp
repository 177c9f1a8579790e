#include "BoundaryUtil.h"
#include "Multigrid.h"

namespace vorn {

// Behind a symmetry plane the state is the mirror image of the interior, so
// its correction is the mirrored correction too.
void mirrorSymmetryCorrections(Region& reg, RealArray& corrections) {
  Level& l = levelOf(reg, reg.curLevel);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType == BC_SYMMETRY) bnd::mirrorSymmetryLayers(reg, pt, corrections, [](int) {});
  }
}

}  // namespace vorn
