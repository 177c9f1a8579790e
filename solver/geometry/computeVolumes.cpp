/*
 * Computes the cell volumes of each level from its nodes and face vectors, then the dummy, limiter
 * and normal data that build on them; computeFaceVectors must have run before.
 */
#include "Geometry.h"
#include "Routines.h"

namespace vorn {

void computeVolumes(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const int di = 1, dj = ns.di, dk = ns.dij;
    forEachCellNodes(reg, lev, [&](int m, int c, const double* p) {
      // Outward face vectors: the cell's own faces as stored, the opposite ones reversed.
      const double* f[6] = {l.si.at(m), l.si.at(m + di), l.sj.at(m), l.sj.at(m + dj), l.sk.at(m), l.sk.at(m + dk)};
      double s[18];
      for (int face = 0; face < 6; ++face) {
        const double sign = (face % 2 == 0) ? 1.0 : -1.0;
        for (int d = 0; d < 3; ++d) s[3 * face + d] = sign * f[face][d];
      }
      cellVolume(p, s, l.vol(c));
    });
    fillDummyFacesBcScalar(reg, lev, l.vol);
    fillDummyEdgesScalar(reg, lev, l.vol);
    fillDummyCornersScalar(reg, lev, l.vol);
    // Averages the volumes on both sides of a face, dummy cells included, so the three fills have
    // to come first.
    computeLimiterVolumes(reg, lev);
    computeFaceNormals(reg, lev);
  }
}

}  // namespace vorn
