#include <algorithm>

#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// The residual of a stage starts from the accumulated dissipation and
// diffusion (with the opposite sign); the convective balance is added to it.
void turbConvectiveFluxes(Global&, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const int first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s), last = linearIndex(b.iend, b.jend, b.kend, s);
  const long long n = static_cast<long long>(l.nTurbEq) * (last - first + 1);
  if (n <= 0) return;
  const double* diss = l.turbDiss.at(first);
  double* rhs = l.turbRhs.at(first);
  for (long long m = 0; m < n; ++m) rhs[m] = -diss[m];
  if (reg.turbModel == TURB_SPALART_ALLMARAS) saCentralFluxes(reg);
}

}  // namespace vorn
