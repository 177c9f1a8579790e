#include "BoundaryUtil.h"
#include "Multigrid.h"

namespace vorn {

// Behind a symmetry plane the state is the mirror image of the interior, so
// its correction is the mirrored correction too. A slip wall takes the same
// rule: its coarse dummy cells keep their transferred values, and a zero
// correction there would hand the fine cells along the wall only three
// quarters of the coarse correction.
void mirrorCorrections(Region& reg, RealArray& corrections) {
  Level& l = levelOf(reg, reg.curLevel);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (pt.bcType == BC_SYMMETRY || pt.bcType == BC_SLIPW) bnd::mirrorSymmetryLayers(reg, pt, corrections, [](int) {});
  }
}

}  // namespace vorn
