#include <algorithm>
#include <cmath>

#include "Boundary.h"

namespace vorn {

// Dummy state of one inflow face: from total pressure and temperature and the
// outgoing Riemann invariant of the boundary cell (subsonic), or the
// prescribed state (supersonic). The interior total energy is not used.
void bcInflowState(const InflowValues& in, const InteriorState& b, double* out) {
  const int type = in.type;
  const double p0 = in.p0, t0 = in.t0, betaH = in.betaH, betaV = in.betaV;
  const double nx = b.nx, ny = b.ny, nz = b.nz, cp = b.cp, molarMass = b.molarMass, cb = b.c;
  const double* cvb = b.cv;
  const double r = 8314.3 / molarMass;
  const double gamma = cp / (cp - r);
  const double gm1 = gamma - 1.0;
  const double rhob = cvb[0];
  const double ub = cvb[1] / rhob, vb = cvb[2] / rhob, wb = cvb[3] / rhob;
  const double qb = std::sqrt(ub * ub + vb * vb + wb * wb);
  const double ex = std::cos(betaH) * std::cos(betaV), ey = std::sin(betaH), ez = std::cos(betaH) * std::sin(betaV);

  const bool subsonic = type == 1 || (type == 2 && cb > qb);
  double rho, vel, p;
  if (subsonic) {
    const double qn = ub * nx + vb * ny + wb * nz;
    const double cosT = qb < 1e-20 ? 1.0 : -qn / qb;
    const double c02 = cb * cb + 0.5 * gm1 * qb * qb;
    const double rMinus = qn - 2.0 * cb / gm1;
    const double den = gm1 * cosT * cosT + 2.0;
    const double gq = std::max(den * c02 / (gm1 * rMinus * rMinus) - 0.5 * gm1, 1e-20);
    const double c = gm1 / den * rMinus * (1.0 + cosT * std::sqrt(gq));
    const double t = t0 * std::min(c * c / c02, 1.0);
    p = p0 * std::pow(t / t0, gamma / gm1);
    rho = p / (r * t);
    vel = std::sqrt(2.0 * cp * (t0 - t));
  } else {
    rho = in.dens;
    vel = in.absVel;
    p = in.press;
  }
  out[0] = rho;
  out[1] = rho * vel * ex;
  out[2] = rho * vel * ey;
  out[3] = rho * vel * ez;
  out[4] = p / gm1 + 0.5 * rho * vel * vel;
}

}  // namespace vorn
