/*
 * Sizes xyz from the linear indices of the node box's two opposite corners, with three coordinates
 * for each node.
 */
#include "Allocation.h"
#include "IndexHelpers.h"
#include "SplitTools.h"

namespace vorn {

void allocateRegionNodes(const Global& g, Region& reg) {
  const Box b = nodeRangeWithDummies(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  allocateOrStop(g, [&] {
    levelOf(reg, 1).xyz.allocate(1, 3, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s));
  });
}

}  // namespace vorn
