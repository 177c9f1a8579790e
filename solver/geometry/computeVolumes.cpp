#include "Geometry.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

void computeVolumes(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    const Box c = cellRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const int di = 1, dj = ns.di, dk = ns.dij;
    for (int k = c.kbeg; k <= c.kend; ++k)
      for (int j = c.jbeg; j <= c.jend; ++j)
        for (int i = c.ibeg; i <= c.iend; ++i) {
          const int m = linearIndex(i, j, k, ns);
          // Nodes (i,j,k), (i,j,k+1), (i,j+1,k+1), (i,j+1,k), then the same at i+1.
          const int node[8] = {m, m + dk, m + dj + dk, m + dj, m + di, m + di + dk, m + di + dj + dk, m + di + dj};
          double p[24];
          for (int n = 0; n < 8; ++n) {
            const double* q = l.xyz.at(node[n]);
            p[3 * n] = q[0];
            p[3 * n + 1] = q[1];
            p[3 * n + 2] = q[2];
          }
          // Outward face vectors: the cell's own faces as stored, the opposite ones reversed.
          const double* f[6] = {l.si.at(m), l.si.at(m + di), l.sj.at(m), l.sj.at(m + dj), l.sk.at(m), l.sk.at(m + dk)};
          double s[18];
          for (int face = 0; face < 6; ++face) {
            const double sign = (face % 2 == 0) ? 1.0 : -1.0;
            for (int d = 0; d < 3; ++d) s[3 * face + d] = sign * f[face][d];
          }
          cellVolume(p, s, l.vol(linearIndex(i, j, k, cs)));
        }
    fillDummyFacesBcScalar(reg, lev, l.vol);
    fillDummyEdgesScalar(reg, lev, l.vol);
    fillDummyCornersScalar(reg, lev, l.vol);
    computeLimiterVolumes(reg, lev);
    computeFaceNormals(reg, lev);
  }
}

}  // namespace vorn
