/*
 * Matches boundary displacements across connections, then turns them into coordinates region by
 * region. Dummy nodes are exchanged last, when the moving regions hold their new nodes.
 */
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

void interpolateMovingGrids(Global& g) {
  matchConnectionDeformation(g);
  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    Level& l1 = levelOf(reg, 1);
    interpolVolumeDeformation(g, reg, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld, l1.xyz);
    refreshRegionNodes(g, reg);
  }
  exchangeDummyNodes(g);
}

}  // namespace vorn
