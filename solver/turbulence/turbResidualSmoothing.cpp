#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

namespace {

// Thomas algorithm on the nLines lines of one plane, each of n interior cells
// (cell m of line q at base + m sm + q sl), for equation component e of x:
//   (1 + 2 eps_m) y_m - eps_m y_(m-1) - eps_m y_(m+1) = x_m.
// The value before the first cell is the dummy cell's (the iteration clears
// it); the last cell has no neighbour beyond it. The elimination coefficients
// of line q lie at w[m + (n + 1) q], the position running outermost so that
// every step is one pass across the plane.
void sweepPlane(RealArray& x, int e, const RealArray& coef, int dir, long long base, int n, int nLines, long long sm,
                long long sl, double* w) {
  const long long stride = n + 1;
  for (int q = 0; q < nLines; ++q) w[stride * q] = 0.0;
  for (int m = 1; m <= n; ++m)
    for (int q = 0; q < nLines; ++q) {
      const long long cell = base + m * sm + q * sl;
      const double eps = coef(dir, cell);
      const double den = 1.0 / (2.0 * eps + 1.0 - w[m - 1 + stride * q] * eps);
      w[m + stride * q] = eps * den;
      x(e, cell) = (x(e, cell - sm) * eps + x(e, cell)) * den;
    }
  for (int m = n - 1; m >= 1; --m)
    for (int q = 0; q < nLines; ++q) {
      const long long cell = base + m * sm + q * sl;
      x(e, cell) = x(e, cell) + w[m + stride * q] * x(e, cell + sm);
    }
}

}  // namespace

// Implicit smoothing of the increments of the interior cells, along i, then
// j, then k, with the coefficients of turbSmoothingCoefficients.
void turbResidualSmoothing(Region& reg, RealArray& work) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  if (ni < 1 || nj < 1 || nk < 1) return;
  const Strides s = cellStrides(reg, lev);
  const long long di = s.di, dij = s.dij;
  double* w = work.data();
  for (int e = 1; e <= l.nTurbEq; ++e) {
    for (int k = 1; k <= nk; ++k)  // lines along i, one per j
      sweepPlane(l.turbRhs, e, l.smoothCoef, 1, linearIndex(0, 1, k, di, dij), ni, nj, 1, di, w);
    for (int k = 1; k <= nk; ++k)  // lines along j, one per i
      sweepPlane(l.turbRhs, e, l.smoothCoef, 2, linearIndex(1, 0, k, di, dij), nj, ni, di, 1, w);
    for (int j = 1; j <= nj; ++j)  // lines along k, one per i
      sweepPlane(l.turbRhs, e, l.smoothCoef, 3, linearIndex(1, j, 0, di, dij), nk, ni, dij, 1, w);
  }
}

}  // namespace vorn
