/*
 * Multiplies the residual of each interior cell in place by M(rhoP) times the inverse of M(theta),
 * both taken at the cell's own state. If theta equals rhoP the product is the identity and the
 * residual is unchanged. It must run once per residual, after rhs is complete, because a second
 * call would apply the matrix again.
 */
#include <utility>

#include "FaceLoops.h"
#include "Precond.h"

namespace vorn {

void precondResidual(Global& g, Region& reg, double timeRatio) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const auto gas = disc::viewOf(std::as_const(l.gasProps));
  const auto rhs = disc::viewOf(l.rhs);
  const auto tstep = disc::viewOf(std::as_const(l.tstep));
  // These scale the cell index: 0 makes every cell read entry 0, 1 gives each cell its own entry.
  const long long gpc1 = l.gasPerCell[0], gpc2 = l.gasPerCell[1];
  const double kPrec = g.precondCoef, machRef = g.mInfty, urMin2 = g.precondUrMin2;

  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      for (int i = b.ibeg; i <= b.iend; ++i, ++c) {
        const double* u = cv.at(c);
        const double* d = dv.at(c);
        const double cp = gas.at(c * gpc1)[0];
        const double molarMass = gas.at(c * gpc2)[1];
        const double gamma = disc::gammaOf(cp, molarMass);
        const double rho = u[0];
        const double p = d[4], t = d[3];
        // Density derivatives of an ideal gas, rho = p / (R T), at fixed T and at fixed p. Its
        // enthalpy depends on T alone, hence the 0.0 passed for hp below.
        const double rhoP = rho / p;
        const double rhoT = -rho / t;
        const double h = (u[4] + p) / rho;
        const double q2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        double theta = precondParameter(kPrec, machRef, urMin2, gamma, d[5], q2);
        if (timeRatio > 0.0) {
          // Gamma + x M = (1 + x) M(a) with a = (Theta + x rhoP) / (1 + x):
          // the physical-time term taken point-implicitly with the residual
          // preconditioned; the update divides by 1 + x.
          const double x = timeRatio * tstep.at(c)[0];
          // With theta = 3, rhoP = 1 and x = 1 this gives 2; a large x pulls theta towards rhoP
          // and so switches the preconditioning off.
          theta = (theta + x * rhoP) / (1.0 + x);
        }
        const double w[5] = {p, d[0], d[1], d[2], t};
        double gInv[25], m[25], prod[25];
        precondInverseMatrix(u, w, h, q2, theta, rhoT, 0.0, cp, gInv);
        precondTransformMatrix(u, w, h, rhoP, rhoT, 0.0, cp, m);
        precondMatrixProduct(w, q2, m, gInv, prod);
        double* r = rhs.at(c);
        // The copy is needed because matrixVector5 writes each row while later rows still read the
        // input.
        const double old[5] = {r[0], r[1], r[2], r[3], r[4]};
        matrixVector5(prod, old, r);
      }
    }
  }
}

}  // namespace vorn
