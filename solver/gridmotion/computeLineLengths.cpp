/*
 * Sums the straight node-to-node distances along each level-1 grid line into one total per line,
 * which the edge, face and volume interpolation later use to turn their running sums into
 * fractions.
 */
#include "BlockEdges.h"
#include "GridMotion.h"

namespace vorn {

void computeLineLengths(Region& reg, const RealArray& xyzOld, RealArray& arcLenI, RealArray& arcLenJ,
                        RealArray& arcLenK) {
  using blockedges::distance;
  const Box b = nodeRange(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  arcLenI.fill(0.0);
  arcLenJ.fill(0.0);
  arcLenK.fill(0.0);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int n = linearIndex(i, j, k, s);
        const double* x = xyzOld.at(n);
        // The first node of a line has no predecessor, so a line of 5 nodes sums 4 segments.
        if (i > b.ibeg) arcLenI(j, k) += distance(x, xyzOld.at(n - 1));
        if (j > b.jbeg) arcLenJ(k, i) += distance(x, xyzOld.at(n - s.di));
        if (k > b.kbeg) arcLenK(i, j) += distance(x, xyzOld.at(n - s.dij));
      }
}

}  // namespace vorn
