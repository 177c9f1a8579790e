#include <algorithm>
#include <cmath>
#include <limits>

#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

namespace {

// The stabilising part of a linearised source: x where negative, else 0
// (also for a not-a-number).
inline double negativePart(double x) { return x < 0.0 ? x : 0.0; }

}  // namespace

// Production, destruction and cb2 term of the Spalart-Allmaras equation in
// the interior cells of the current level, subtracted (times the volume)
// from turbRhs, and the stabilising part of their derivative with respect to
// nu~ (times the volume) in turbJac.
void saSourceTerms(Region& reg) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  const Strides cs = cellStrides(reg, lev);

  const double cb1 = reg.cb1, cw1 = reg.cw1, cw2 = reg.cw2;
  const double cb2Sigma = reg.cb2 / reg.sigma;
  const double kappa2 = reg.kappa * reg.kappa;
  const double cv1Cubed = reg.cv1 * reg.cv1 * reg.cv1;
  const double cw3Pow6 = std::pow(reg.cw3, 6);
  const double fwNumerator = 1.0 + cw3Pow6;

  const int nq = static_cast<int>(lv.turbVar.stride());
  const int ng = static_cast<int>(lv.grad.stride());
  const int ntg = static_cast<int>(lv.turbGrad.stride());
  const int ncv = static_cast<int>(lv.cv.stride());
  const int ntv = static_cast<int>(lv.tv.stride());
  const int nrhs = static_cast<int>(lv.turbRhs.stride());
  const int njac = static_cast<int>(lv.turbJac.stride());
  const double* q = lv.turbVar.at(0);
  const double* grad = lv.grad.at(0);
  const double* tgrad = lv.turbGrad.at(0);
  const double* cv = lv.cv.at(0);
  const double* tv = lv.tv.at(0);
  const double* d2s = &lv.wallDist(0);
  const double* vol = &lv.vol(0);
  double* rhs = lv.turbRhs.at(0);
  double* jac = lv.turbJac.at(0);

  double lastFwArg = std::numeric_limits<double>::quiet_NaN(), lastFwRoot = 0.0;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c0 = linearIndex(1, j, k, cs.di, cs.dij);
      for (long long p = c0; p < c0 + ni; ++p) {
        const double nu = q[nq * p];
        const double d2 = d2s[p];
        const double v = vol[p];
        const double* gp = grad + ng * p;
        const double* tg = tgrad + ntg * p;

        const double chi = cv[ncv * p] * nu / tv[ntv * p];
        const double chi3 = chi * chi * chi;
        const double fv1 = chi3 / (cv1Cubed + chi3);
        const double fv2 = 1.0 - chi / (1.0 + chi * fv1);

        // Vorticity magnitude from du/dz - dw/dx, dw/dy - dv/dz, dv/dx - du/dy.
        const double wy = gp[8] - gp[2], wx = gp[6] - gp[9], wz = gp[1] - gp[4];
        const double omega = std::sqrt(wy * wy + wx * wx + wz * wz);

        const double kd2 = kappa2 * d2;
        double st = omega + fv2 * nu / kd2;
        if (!(st > 0.3 * omega)) st = 0.3 * omega;

        double r = nu / kd2 / std::max(1e-25, st);
        if (r > 10.0) r = 10.0;
        const double r5 = r * r * r * r * r;
        const double g = ((r5 - 1.0) * cw2 + 1.0) * r;
        const double g3 = g * g * g;
        const double g6 = g3 * g3;
        // The argument repeats from cell to cell wherever r is clipped at 10
        // or g^6 is negligible beside cw3^6: the sixth root is taken only when
        // it changes, which gives every cell the same value.
        const double fwArg = fwNumerator / (g6 + cw3Pow6);
        if (fwArg != lastFwArg) {
          lastFwArg = fwArg;
          lastFwRoot = std::pow(fwArg, 1.0 / 6.0);
        }
        const double fw = g * lastFwRoot;

        const double gradSq = tg[0] * tg[0] + tg[1] * tg[1] + tg[2] * tg[2];
        rhs[nrhs * p] -= (cb1 * st * nu + cb2Sigma * gradSq - cw1 * fw * nu * nu / d2) * v;

        // Derivatives with respect to nu~ (the limit on S~ not differentiated).
        const double ds = (fv2 + (3.0 * cv1Cubed * fv1 * fv1 / std::max(0.001, chi) - chi) /
                                     ((1.0 + chi * fv1) * (1.0 + chi * fv1))) /
                          kd2;
        const double dr = (1.0 - nu * ds / st) / (st * kd2);
        const double dg = (6.0 * r5 - 1.0) * cw2 + 1.0;
        const double dfw = (fw / g) * (1.0 - g6 / (g6 + cw3Pow6));
        const double j1 = cb1 * ds - (dg * dfw * dr * nu + fw) * cw1 / d2;
        const double j0 = cb1 * st - cw1 * fw * nu / d2;
        // Only the stabilising parts: each term kept where negative, so the
        // Jacobian is never positive, also where nu~ < 0 turns the sign of j1 nu~.
        jac[njac * p] = (negativePart(j1 * nu) + negativePart(j0)) * v;
      }
    }
}

}  // namespace vorn
