#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Physical-time term of dual time stepping and the model's source terms,
// both on grid level 1 only.
void turbSourceTerms(Global& g, Region& reg) {
  if (reg.curLevel != 1) return;
  Level& lv = levelOf(reg, 1);

  if (g.solverType == SOLVER_DUAL_TIME && g.dualTimeSource != 0) {
    // now V w / dt of the current iterate; the stored levels' part is in turbTimeSource.
    const double a = backwardDifference(g).now / g.deltaT;
    const long long first = lv.turbVar.lo2(), last = lv.turbVar.hi2();
    const int ne = lv.nTurbEq;
    const double* vol = &lv.vol(first);
    const double* w = lv.turbVar.at(first);
    const double* src = lv.turbTimeSource.at(first);
    double* rhs = lv.turbRhs.at(first);
    for (long long c = 0; c <= last - first; ++c)
      for (long long m = ne * c; m < ne * c + ne; ++m) rhs[m] = a * vol[c] * w[m] + (rhs[m] - src[m]);
  }

  if (reg.turbModel == TURB_SPALART_ALLMARAS) saSourceTerms(reg);
}

}  // namespace vorn
