/*
 * Puts the displacements of a patch's level-1 nodes back to those in xyzWork, undoing the last
 * smoothing there. It must run after smoothDeformation has filled xyzWork and while xyz still
 * holds displacements.
 */
#include "GridMotion.h"
#include "IndexHelpers.h"

namespace vorn {

void resetBoundaryNodes(Region& reg, const Patch& p) {
  Level& l1 = levelOf(reg, 1);
  const Box b = patchNodeRange(reg, p, 1);
  const Strides s = nodeStrides(reg, 1);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int n = linearIndex(i, j, k, s);
        double* x = l1.xyz.at(n);
        const double* w = l1.xyzWork.at(n);
        x[0] = w[0];
        x[1] = w[1];
        x[2] = w[2];
      }
}

}  // namespace vorn
