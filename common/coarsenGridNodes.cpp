/*
 * Fills the node coordinates of levels 2 to nLevels from level 1, going upwards because each level
 * reads the one before it. The cell counts of the coarse levels must already be set.
 */
#include "CoarseLevels.h"
#include "IndexHelpers.h"

namespace vorn {

void coarsenGridNodes(Region& reg, int nLevels) {
  // Each level takes every second node of the level just completed.
  for (int l = 2; l <= nLevels; ++l) {
    const Level& fine = levelOf(reg, l - 1);
    Level& coarse = levelOf(reg, l);
    const Strides sf = nodeStrides(reg, l - 1);
    const Strides sc = nodeStrides(reg, l);
    for (int k = 1; k <= coarse.kcells + 1; ++k) {
      for (int j = 1; j <= coarse.jcells + 1; ++j) {
        for (int i = 1; i <= coarse.icells + 1; ++i) {
          // With 8 finer cells, coarse nodes 1 to 5 take finer nodes 1, 3, 5, 7 and 9.
          const double* src = fine.xyz.at(linearIndex(2 * i - 1, 2 * j - 1, 2 * k - 1, sf));
          double* dst = coarse.xyz.at(linearIndex(i, j, k, sc));
          dst[0] = src[0];
          dst[1] = src[1];
          dst[2] = src[2];
        }
      }
    }
  }
}

}  // namespace vorn
