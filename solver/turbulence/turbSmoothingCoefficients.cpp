#include <algorithm>
#include <cmath>

#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Coefficient of a direction whose radius is ld, the other two being le and lf:
// the larger its share of the radii, the closer to turbSmoocf.
static inline double smoothingCoefficient(double r, double ld, double le, double lf, double eps) {
  const double e = r / (1.0 + (le / ld + lf / ld) * 0.0625);
  return std::max(0.0, std::min(eps, 0.25 * (e * e - 1.0)));
}

void turbSmoothingCoefficients(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const double eps = reg.turbSmoocf;
  const double r = std::sqrt(4.0 * eps + 1.0);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int c = linearIndex(i, j, k, s);
        const double* lam = l.srad.at(c);
        const double li = lam[0], lj = lam[1], lk = lam[2];
        double* e = l.smoothCoef.at(c);
        e[0] = smoothingCoefficient(r, li, lj, lk, eps);
        e[1] = smoothingCoefficient(r, lj, lk, li, eps);
        e[2] = smoothingCoefficient(r, lk, lj, li, eps);
      }
}

}  // namespace vorn
