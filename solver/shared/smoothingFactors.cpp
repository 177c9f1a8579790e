#include "IndexHelpers.h"
#include "SmoothingSweep.h"
#include "VariableSet.h"

namespace vorn {

// The factors of the forward elimination of every line, formed once per set of
// coefficients instead of in every smoothing of the step. The elimination
// coefficient of the cell before on the line is its coefficient times its
// factor, the product the sweep forms, so every factor has the sweep's bits.
void smoothingFactors(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const long long step[3] = {1, cs.di, cs.dij};
  const int first[3] = {b.ibeg, b.jbeg, b.kbeg};

  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const long long c = linearIndex(i, j, k, cs);
        const int along[3] = {i, j, k};
        const double* e = l.smoothCoef.at(c);
        double* f = l.smoothFactor.at(c);
        for (int d = 0; d < 3; ++d) {
          const long long p = c - step[d];
          const double cPrev = along[d] > first[d] ? l.smoothCoef(d + 1, p) * l.smoothFactor(d + 1, p) : 0.0;
          f[d] = smoothing::eliminationFactor(e[d], cPrev);
        }
      }
}

}  // namespace vorn
