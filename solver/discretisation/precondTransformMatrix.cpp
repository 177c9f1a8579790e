/*
 * Fills m, by columns, with the derivatives of the conservative variables by p, u, v, w and T.
 * Passing rhoP as a gives the true Jacobian, passing theta the preconditioned matrix.
 */
#include "Precond.h"

namespace vorn {

void precondTransformMatrix(const double* u, const double* w, double h, double a, double rhoT, double hp, double cp,
                            double* m) {
  const double rho = u[0];
  const double vx = w[1], vy = w[2], vz = w[3];
  // column 1 (p)
  m[0] = a;
  m[1] = a * vx;
  m[2] = a * vy;
  m[3] = a * vz;
  // The energy is rho h - p, hence the -1 in its pressure derivative.
  m[4] = a * h - 1.0 + rho * hp;
  // columns 2..4 (u, v, w)
  m[5] = 0.0;
  m[6] = rho;
  m[7] = 0.0;
  m[8] = 0.0;
  m[9] = u[1];
  m[10] = 0.0;
  m[11] = 0.0;
  m[12] = rho;
  m[13] = 0.0;
  m[14] = u[2];
  m[15] = 0.0;
  m[16] = 0.0;
  m[17] = 0.0;
  m[18] = rho;
  m[19] = u[3];
  // column 5 (T)
  m[20] = rhoT;
  m[21] = rhoT * vx;
  m[22] = rhoT * vy;
  m[23] = rhoT * vz;
  m[24] = rho * cp + rhoT * h;
}

}  // namespace vorn
