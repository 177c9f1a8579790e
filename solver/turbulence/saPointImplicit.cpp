#include "Turbulence.h"

namespace vorn {

// The residual divided by the diagonal of the point-implicit system: the
// pseudo-time term vol / (tstep factor) minus the (never positive) Jacobian of
// the source, so only the stabilising part of the source is taken implicitly.
void saPointImplicit(int first, int last, double factor, const RealArray& turbJac, const RealArray& vol,
                     const RealArray& tstep, RealArray& turbRhs) {
  if (last < first) return;
  const long long ne = turbRhs.stride();
  const long long nj = turbJac.stride();
  const double* jac = turbJac.at(first);
  const double* v = vol.at(first);
  const double* dt = tstep.at(first);
  double* rhs = turbRhs.at(first);
  const int n = last - first + 1;
  for (int c = 0; c < n; ++c) rhs[ne * c] = rhs[ne * c] * (1.0 / (v[c] / (dt[c] * factor) - jac[nj * c]));
}

}  // namespace vorn
