#include <cmath>

#include "Geometry.h"
#include "IndexHelpers.h"

namespace vorn {

void computeLimiterVolumes(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  RealArray* out[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
  if (!out[0]->allocated()) return;
  const Box all = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  for (int dir = 0; dir < 3; ++dir) {
    const long long step = dir == 0 ? 1 : (dir == 1 ? cs.di : cs.dij);
    // Faces whose two cells both lie in the array: the upper cell one past
    // the first layer in the direction of the faces.
    Box b = all;
    if (dir == 0) ++b.ibeg;
    else if (dir == 1) ++b.jbeg;
    else ++b.kbeg;
    RealArray& a = *out[dir];
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
        long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
        for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) a(n) = std::pow(0.5 * (l.vol(c - step) + l.vol(c)), 1.5);
      }
  }
}

}  // namespace vorn
