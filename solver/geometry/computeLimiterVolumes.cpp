#include <cmath>

#include "Geometry.h"
#include "IndexHelpers.h"

namespace vorn {

// The cell size of a face's limiter threshold is the width of its two cells
// across the face: their mean volume over the face's area. It is the same on
// a slab of any thickness (a two-dimensional flow computed between two
// symmetry planes), where a power of the volume alone would carry the
// slab's thickness into the threshold. Stored as its cube, a volume. A
// collapsed face (no area, no flux) gets 0.
void computeLimiterVolumes(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  RealArray* out[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
  const RealArray* faces[3] = {&l.si, &l.sj, &l.sk};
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
    const RealArray& s = *faces[dir];
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
        long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
        for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) {
          const double* f = s.at(n);
          const double area = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
          const double width = area > 0.0 ? 0.5 * (l.vol(c - step) + l.vol(c)) / area : 0.0;
          a(n) = width * width * width;
        }
      }
  }
}

}  // namespace vorn
