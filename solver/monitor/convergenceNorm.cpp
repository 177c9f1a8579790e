#include <cmath>

#include "IndexHelpers.h"
#include "Monitor.h"

namespace vorn {

// Square root of the summed squared density change over the interior cells of
// all owned regions (and the same for the turbulence variable, over the
// regions with a turbulence model). The references are taken at iteration 1.
void convergenceNorm(Global& g) {
  double dSum = 0.0;
  double tSum = 0.0;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    const int lev = reg.curLevel;
    const Level& l = levelOf(reg, lev);
    const Box b = cellRange(reg, lev);
    const Strides st = cellStrides(reg, lev);
    const bool turb = g.turbOn == 1 && reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE;
    for (int k = b.kbeg; k <= b.kend; ++k) {
      for (int j = b.jbeg; j <= b.jend; ++j) {
        const int first = linearIndex(b.ibeg, j, k, st);
        const int last = linearIndex(b.iend, j, k, st);
        for (int n = first; n <= last; ++n) {
          const double d = l.cv(1, n) - l.cvOld(1, n);
          dSum += d * d;
        }
        if (turb) {
          for (int n = first; n <= last; ++n) {
            const double d = l.turbVar(1, n) - l.turbVarOld(1, n);
            tSum += d * d;
          }
        }
      }
    }
  }
  g.resDens = std::sqrt(dSum);
  g.resTurb = std::sqrt(tSum);
  if (g.iter == 1) {
    g.resDensRef = g.resDens + 1e-20;
    g.resTurbRef = g.resTurb + 1e-20;
  }
}

}  // namespace vorn
