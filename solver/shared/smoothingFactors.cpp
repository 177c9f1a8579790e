#include "IndexHelpers.h"
#include "SmoothingSweep.h"
#include "VariableSet.h"

namespace vorn {

// The factors of the forward elimination of every line, formed once per set of
// coefficients instead of in every smoothing of the step. The elimination
// coefficient of the cell before on the line is its coefficient times its
// factor, the product the sweep forms, so every factor has the sweep's bits.
// Each inner loop runs across lines, so that its cells do not wait for one
// another.
void smoothingFactors(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const double* e = l.smoothCoef.at(0);
  double* f = l.smoothFactor.at(0);
  // Factor of direction d (0-2) of cell c, whose predecessor p is on the line
  // when before is true.
  auto factor = [&](long long c, long long p, int d, bool before) {
    const double cPrev = before ? e[3 * p + d] * f[3 * p + d] : 0.0;
    f[3 * c + d] = smoothing::eliminationFactor(e[3 * c + d], cPrev);
  };

  for (int k = b.kbeg; k <= b.kend; ++k) {
    // Lines along i, one per j.
    for (int i = b.ibeg; i <= b.iend; ++i)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        const long long c = linearIndex(i, j, k, cs);
        factor(c, c - 1, 0, i > b.ibeg);
      }
    // Lines along j and k, one per i.
    for (int j = b.jbeg; j <= b.jend; ++j) {
      const long long c0 = linearIndex(b.ibeg, j, k, cs);
      for (long long c = c0; c <= c0 + (b.iend - b.ibeg); ++c) {
        factor(c, c - cs.di, 1, j > b.jbeg);
        factor(c, c - cs.dij, 2, k > b.kbeg);
      }
    }
  }
}

}  // namespace vorn
