/*
 * Fills r, by columns, with the right eigenvectors of the preconditioned system for face normal n.
 * The arguments and the scalars d to cPrime must match those of precondLeftEigenvectors, or the
 * wave strengths formed there no longer belong to these columns.
 */
#include <cmath>

#include "Precond.h"

namespace vorn {

void precondRightEigenvectors(double rho, const double* w, const double* n, double un, double h, double theta,
                              double rhoP, double rhoT, double hp, double cp, double* r) {
  const double vx = w[1], vy = w[2], vz = w[3], t = w[4];
  const double nx = n[0], ny = n[1], nz = n[2];
  const double d = theta * rho * cp + (1.0 - rho * hp) * rhoT;
  const double d0 = rhoP * rho * cp + (1.0 - rho * hp) * rhoT;
  const double ur2 = rho * cp / d;
  const double f = d0 / d - 1.0;
  const double cPrime = 0.5 * std::sqrt(un * un * f * f + 4.0 * ur2);
  const double delta = 0.5 * un * f;
  const double s = 1.0 / ur2;
  // For an ideal gas rhoT = -rho/t, so tau is -1 and chi is cp t - h, which is minus the kinetic
  // energy when h is the total enthalpy.
  const double tau = rhoT * t / rho;
  const double chi = h * tau + cp * t;

  // columns 1..3: the convective waves
  r[0] = s * (-nx * tau);
  r[1] = s * (-nx * vx * tau);
  r[2] = s * (nz * cPrime - nx * vy * tau);
  r[3] = s * (-ny * cPrime - nx * vz * tau);
  r[4] = s * ((nz * vy - ny * vz) * cPrime - nx * chi);

  r[5] = s * (-ny * tau);
  r[6] = s * (-nz * cPrime - ny * vx * tau);
  r[7] = s * (-ny * vy * tau);
  r[8] = s * (nx * cPrime - ny * vz * tau);
  r[9] = s * ((nx * vz - nz * vx) * cPrime - ny * chi);

  r[10] = s * (-nz * tau);
  r[11] = s * (ny * cPrime - nz * vx * tau);
  r[12] = s * (-nx * cPrime - nz * vy * tau);
  r[13] = s * (-nz * vz * tau);
  r[14] = s * ((ny * vx - nx * vy) * cPrime - nz * chi);

  // column 4: un + delta + c'
  const double cp4 = cPrime - delta;
  r[15] = s;
  r[16] = s * (vx + nx * cp4);
  r[17] = s * (vy + ny * cp4);
  r[18] = s * (vz + nz * cp4);
  r[19] = s * (h + un * cp4);

  // column 5: un + delta - c'
  const double cp5 = cPrime + delta;
  r[20] = s;
  r[21] = s * (vx - nx * cp5);
  r[22] = s * (vy - ny * cp5);
  r[23] = s * (vz - nz * cp5);
  r[24] = s * (h - un * cp5);
}

}  // namespace vorn
