/*
 * Fills g, column by column, with the inverse of the matrix that precondTransformMatrix builds
 * from the same arguments, provided q2 is the squared speed.
 */
#include "Precond.h"

namespace vorn {

void precondInverseMatrix(const double* u, const double* w, double h, double q2, double a, double rhoT, double hp,
                          double cp, double* g) {
  const double rho = u[0];
  const double vx = w[1], vy = w[2], vz = w[3];
  // With hp = 0 and rhoT = -rho/T the denominator is rho (a cp - 1/T), so a must differ from 1/(cp
  // T).
  const double t = 1.0 / (rho * a * cp + (1.0 - rho * hp) * rhoT);
  const double rr = 1.0 / rho;
  // column 1
  g[0] = (rho * cp + rhoT * (h - q2)) * t;
  g[1] = -vx * rr;
  g[2] = -vy * rr;
  g[3] = -vz * rr;
  g[4] = (1.0 - a * (h - q2) - rho * hp) * t;
  // columns 2..4
  g[5] = rhoT * vx * t;
  g[6] = rr;
  g[7] = 0.0;
  g[8] = 0.0;
  g[9] = -a * vx * t;
  g[10] = rhoT * vy * t;
  g[11] = 0.0;
  g[12] = rr;
  g[13] = 0.0;
  g[14] = -a * vy * t;
  g[15] = rhoT * vz * t;
  g[16] = 0.0;
  g[17] = 0.0;
  g[18] = rr;
  g[19] = -a * vz * t;
  // column 5
  g[20] = -rhoT * t;
  g[21] = 0.0;
  g[22] = 0.0;
  g[23] = 0.0;
  g[24] = a * t;
}

}  // namespace vorn
