#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Smallest squared distance from each interior cell centre of one level to
// the wall points of all regions (an exhaustive search). Dummy cells behind
// physical patches, block edges and corners copy their boundary cell; those
// behind connections keep 1e30, as does every cell when there is no wall point.
void turbWallDistanceLevel(Global& g, int r, int lev) {
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, lev);
  RealArray& dist = l.wallDist;
  dist.fill(1e30);

  const Box box = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const RealArray& centre = l.xyzCentre;
  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int j = box.jbeg; j <= box.jend; ++j) {
      const int row = linearIndex(box.ibeg, j, k, s);
      for (int c = row; c <= row + (box.iend - box.ibeg); ++c) {
        const double* xc = centre.at(c);
        double d2min = dist(c);
        for (const Region& q : g.regions) {
          if (q.nWallPoints <= 0) continue;
          const double* w = q.wallPoints.data();
          for (int p = 0; p < q.nWallPoints; ++p, w += 3) {
            const double dx = w[0] - xc[0], dy = w[1] - xc[1], dz = w[2] - xc[2];
            d2min = std::min(d2min, dx * dx + dy * dy + dz * dz);
          }
        }
        dist(c) = d2min;
      }
    }

  fillDummyFacesBcScalar(reg, lev, dist);
  fillDummyEdgesScalar(reg, lev, dist);
  fillDummyCornersScalar(reg, lev, dist);
}

}  // namespace vorn
