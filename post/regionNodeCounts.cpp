/*
 * Returns the nodes per direction on the region's current level, one more than the cells: 8 cells
 * give 9 nodes.
 */
#include "Post.h"

namespace vorn {

std::array<int, 3> regionNodeCounts(const Global& g, int r) {
  const Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, reg.curLevel);
  return {l.icells + 1, l.jcells + 1, l.kcells + 1};
}

}  // namespace vorn
