/*
 * Fills l, by columns, with left eigenvectors whose rows pair with the columns of
 * precondRightEigenvectors: rows 1 to 3 for the convective waves, 4 and 5 for the acoustic ones. A
 * row times a jump of the conservative variables gives the strength of that wave.
 */
#include <cmath>

#include "Precond.h"

namespace vorn {

void precondLeftEigenvectors(double rho, const double* w, const double* n, double un, double h, double theta,
                             double rhoP, double rhoT, double hp, double cp, double q2, double* l) {
  const double vx = w[1], vy = w[2], vz = w[3], t = w[4];
  const double nx = n[0], ny = n[1], nz = n[2];
  const double d = theta * rho * cp + (1.0 - rho * hp) * rhoT;
  const double d0 = rhoP * rho * cp + (1.0 - rho * hp) * rhoT;
  // With theta = rhoP, d equals d0, so f and phi vanish, a4 = a5 = 0.5 / d0 and cPrime is the
  // square root of ur2.
  const double ur2 = rho * cp / d;
  const double f = d0 / d - 1.0;
  // A positive ur2 keeps cPrime above zero, which hTilde and phi need as they divide by it.
  const double cPrime = 0.5 * std::sqrt(un * un * f * f + 4.0 * ur2);

  const double hTilde = ur2 / cPrime;
  const double e = rho * ur2 / (t * d0);
  const double hq = h - q2;
  const double k = rhoT * hq + cp * rho;
  const double dd0 = d * d0;
  const double o = (1.0 - rhoP * hq - rho * hp) * e + rhoT * k / dd0;
  const double g = rhoP * e - rhoT * rhoT / dd0;
  const double phi = f * un / (4.0 * cPrime);
  const double a4 = (0.5 + phi) / d0;
  const double a5 = (0.5 - phi) / d0;
  const double vn = nx * vx + ny * vy + nz * vz;

  // row r, column c at (r - 1) + 5 (c - 1)
  // row 1
  l[0] = (ny * vz - nz * vy) * hTilde - nx * o;
  l[5] = nx * vx * g;
  l[10] = nx * vy * g + nz * hTilde;
  l[15] = nx * vz * g - ny * hTilde;
  l[20] = -nx * g;
  // row 2
  l[1] = (nz * vx - nx * vz) * hTilde - ny * o;
  l[6] = ny * vx * g - nz * hTilde;
  l[11] = ny * vy * g;
  l[16] = ny * vz * g + nx * hTilde;
  l[21] = -ny * g;
  // row 3
  l[2] = (nx * vy - ny * vx) * hTilde - nz * o;
  l[7] = nz * vx * g + ny * hTilde;
  l[12] = nz * vy * g - nx * hTilde;
  l[17] = nz * vz * g;
  l[22] = -nz * g;
  // row 4
  l[3] = a4 * k - 0.5 * hTilde * vn;
  // Row 4 sums to (0.5 + phi) times the pressure jump plus 0.5 hTilde rho times the normal
  // velocity jump; row 5 has the opposite sign on phi and on the velocity part.
  l[8] = a4 * rhoT * vx + 0.5 * nx * hTilde;
  l[13] = a4 * rhoT * vy + 0.5 * ny * hTilde;
  l[18] = a4 * rhoT * vz + 0.5 * nz * hTilde;
  l[23] = -a4 * rhoT;
  // row 5
  l[4] = a5 * k + 0.5 * hTilde * vn;
  l[9] = a5 * rhoT * vx - 0.5 * nx * hTilde;
  l[14] = a5 * rhoT * vy - 0.5 * ny * hTilde;
  l[19] = a5 * rhoT * vz - 0.5 * nz * hTilde;
  l[24] = -a5 * rhoT;
}

}  // namespace vorn
