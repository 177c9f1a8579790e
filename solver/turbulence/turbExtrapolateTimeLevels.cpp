#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Quadratic extrapolation of the interior turbulence variables to the next
// time level from the levels n, n-1 and n-2.
void turbExtrapolateTimeLevels(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ne = l.nTurbEq;
  const Strides cs = cellStrides(reg, lev);
  for (int k = 1; k <= l.kcells; ++k)
    for (int j = 1; j <= l.jcells; ++j) {
      const long long c0 = linearIndex(1, j, k, cs.di, cs.dij);
      for (long long p = c0; p < c0 + l.icells; ++p)
        for (int e = 1; e <= ne; ++e) {
          const double wn = l.turbVarN(e, p);
          l.turbVar(e, p) = wn + 0.5 * (3.0 * wn - 4.0 * l.turbVarNm1(e, p) + l.turbVarNm2(e, p));
        }
    }
}

}  // namespace vorn
