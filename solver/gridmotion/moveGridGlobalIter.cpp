/*
 * Does one smoothing sweep over the moving regions. xyz enters as coordinates; smoothDeformation
 * leaves the previous displacements in xyzWork and the smoothed ones in xyz. Held patches then get
 * their previous values back, connections are matched, and xyzOld is added to return to
 * coordinates. The dummy nodes are renewed last, because the next sweep reads neighbours beyond
 * the block boundary.
 */
#include "GridMotion.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

namespace {

// Sum of the squared changes of the displacements over the block nodes.
double squaredChange(Region& reg) {
  const Level& l1 = levelOf(reg, 1);
  const Box b = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  double sum = 0.0;
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j) {
      const int n0 = linearIndex(b.ibeg, j, k, s);
      const double* x = l1.xyz.at(n0);
      const double* w = l1.xyzWork.at(n0);
      // One run covers a whole i row, three components per node.
      for (int m = 0; m < 3 * (b.iend - b.ibeg + 1); ++m) sum += (x[m] - w[m]) * (x[m] - w[m]);
    }
  return sum;
}

}  // namespace

void moveGridGlobalIter(Global& g, double& change) {
  change = 0.0;
  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    smoothDeformation(reg, g.gridMotionWeight);
    Level& l1 = levelOf(reg, 1);
    for (int p = 1; p <= reg.nPatches; ++p)
      if (patchType(patchOf(l1, p).bcType).heldByMotion) resetBoundaryNodes(reg, patchOf(l1, p));
    // Taken after the held patches are reset, so their nodes add nothing, and before the
    // connections are matched, so that averaging is not counted. The sum stays squared;
    // moveGridGlobal takes the root.
    change += squaredChange(reg);
  }

  // The nodes shared across connections: the mean of both sides.
  matchConnectionPass(g, 1);

  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    Level& l1 = levelOf(reg, 1);
    const Box b = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        const int n0 = linearIndex(b.ibeg, j, k, s);
        double* x = l1.xyz.at(n0);
        const double* x0 = l1.xyzOld.at(n0);
        for (int m = 0; m < 3 * (b.iend - b.ibeg + 1); ++m) x[m] += x0[m];
      }
    refreshRegionNodes(g, reg);
  }
  exchangeDummyNodes(g);
}

}  // namespace vorn
