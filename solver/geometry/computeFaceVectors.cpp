#include "Geometry.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

// Face vector of the quadrilateral with the corner nodes a, b, c, d.
inline void face(const RealArray& xyz, int a, int b, int c, int d, RealArray& s, int at) {
  double p[12];
  gatherNode(xyz, a, p);
  gatherNode(xyz, b, p + 3);
  gatherNode(xyz, c, p + 6);
  gatherNode(xyz, d, p + 9);
  double* v = s.at(at);
  faceVector(p, v[0], v[1], v[2]);
}

}  // namespace

void computeFaceVectors(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    const Box c = cellRangeWithDummies(reg, lev);
    const Box n = nodeRangeWithDummies(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    const int di = 1, dj = s.di, dk = s.dij;

    // i-faces: corners (i,j,k), (i,j,k+1), (i,j+1,k+1), (i,j+1,k)
    for (int k = c.kbeg; k <= c.kend; ++k)
      for (int j = c.jbeg; j <= c.jend; ++j)
        for (int i = n.ibeg; i <= n.iend; ++i) {
          const int m = linearIndex(i, j, k, s);
          face(l.xyz, m, m + dk, m + dj + dk, m + dj, l.si, m);
        }
    // j-faces: corners (i,j,k), (i+1,j,k), (i+1,j,k+1), (i,j,k+1)
    for (int k = c.kbeg; k <= c.kend; ++k)
      for (int j = n.jbeg; j <= n.jend; ++j)
        for (int i = c.ibeg; i <= c.iend; ++i) {
          const int m = linearIndex(i, j, k, s);
          face(l.xyz, m, m + di, m + di + dk, m + dk, l.sj, m);
        }
    // k-faces: corners (i,j,k), (i,j+1,k), (i+1,j+1,k), (i+1,j,k)
    for (int k = n.kbeg; k <= n.kend; ++k)
      for (int j = c.jbeg; j <= c.jend; ++j)
        for (int i = c.ibeg; i <= c.iend; ++i) {
          const int m = linearIndex(i, j, k, s);
          face(l.xyz, m, m + dj, m + di + dj, m + di, l.sk, m);
        }
  }
}

}  // namespace vorn
