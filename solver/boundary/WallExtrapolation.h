// Dummy-cell states shared by the wall boundaries.
#pragma once

#include <cmath>

namespace vorn {

// Limited linear extrapolation into dummy cell d from its two inner
// neighbours d1 = d + step and d2 = d + 2 step (five conservative variables
// each): taken when allowed, when density and total energy stay positive and
// when neither changes the cell's present value by more than maxChange of
// it; otherwise the cell copies d1.
inline void limitedExtrapolation(double* d, const double* d1, const double* d2, bool allowed, double maxChange) {
  const double rhoE = 2.0 * d1[0] - d2[0];
  const double eE = 2.0 * d1[4] - d2[4];
  if (allowed && rhoE > 0.0 && eE > 0.0 && std::fabs(d[0] - rhoE) <= d[0] * maxChange &&
      std::fabs(d[4] - eE) <= d[4] * maxChange) {
    for (int m = 0; m < 5; ++m) d[m] = 2.0 * d1[m] - d2[m];
  } else {
    for (int m = 0; m < 5; ++m) d[m] = d1[m];
  }
}

// Mirror of a wall moving with velocity (uw, vw, ww) (zero for a resting
// wall): density and total energy of mirror cell m, momentum reflected.
inline void adiabaticMirror(double* d, const double* m, double uw, double vw, double ww) {
  d[0] = m[0];
  d[1] = 2.0 * m[0] * uw - m[1];
  d[2] = 2.0 * m[0] * vw - m[2];
  d[3] = 2.0 * m[0] * ww - m[3];
  d[4] = m[4];
}

}  // namespace vorn
