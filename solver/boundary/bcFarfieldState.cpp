#include <cmath>

#include "Boundary.h"
#include "Precond.h"

namespace vorn {

namespace {

// Characteristic dummy state of a farfield face: the state of an entering
// flow, of a leaving one, or their blend, by farfieldLeavingWeight; z is the
// impedance used in the subsonic branch, computed by zOf from the boundary
// state and qn.
template <typename Impedance>
void farfieldState(const FarfieldValues& inf, const FreeStream& fs, const InteriorState& b, double* out,
                   Impedance zOf) {
  const double machInf = inf.mach, pInf = inf.p;
  const double nx = b.nx, ny = b.ny, nz = b.nz, cb = b.c, pb = b.p;
  const double* cvb = b.cv;
  const double gamma = fs.gamma;
  const double rhoInf = fs.rho, qInf = fs.q, uInf = fs.u, vInf = fs.v, wInf = fs.w;

  const double rhob = cvb[0];
  const double ub = cvb[1] / rhob, vb = cvb[2] / rhob, wb = cvb[3] / rhob;
  const double n[3] = {nx, ny, nz};
  const double qn = normalVelocity(cvb, n);
  const double wl = farfieldLeavingWeight(machInf, qn, cb);

  if (machInf < 1.0) {
    const double z = zOf(qn);
    // Density, velocity and pressure of the two subsonic states. Entering:
    // the free stream's entropy and tangential velocity, the pressure from the
    // incoming and the outgoing Riemann invariant. Leaving: the free-stream
    // pressure, the rest from the interior.
    auto entering = [&](double* s) {
      const double p = 0.5 * (pInf + pb - z * (nx * (uInf - ub) + ny * (vInf - vb) + nz * (wInf - wb)));
      s[0] = rhoInf + (p - pInf) / (cb * cb);
      s[1] = uInf - nx * (pInf - p) / z;
      s[2] = vInf - ny * (pInf - p) / z;
      s[3] = wInf - nz * (pInf - p) / z;
      s[4] = p;
    };
    auto leaving = [&](double* s) {
      const double p = pInf;
      s[0] = rhob + (p - pb) / (cb * cb);
      s[1] = ub + nx * (pb - p) / z;
      s[2] = vb + ny * (pb - p) / z;
      s[3] = wb + nz * (pb - p) / z;
      s[4] = p;
    };
    double s[5];
    if (wl == 0.0) {
      entering(s);
    } else if (wl == 1.0) {
      leaving(s);
    } else {
      // Where the flow runs along the face, the blend of the two.
      double e[5];
      entering(e);
      leaving(s);
      for (int m = 0; m < 5; ++m) s[m] = wl * s[m] + (1.0 - wl) * e[m];
    }
    const double rho = s[0], u = s[1], v = s[2], w = s[3], p = s[4];
    out[0] = rho;
    out[1] = rho * u;
    out[2] = rho * v;
    out[3] = rho * w;
    out[4] = p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w);
  } else if (wl == 0.0) {
    out[0] = rhoInf;
    out[1] = rhoInf * uInf;
    out[2] = rhoInf * vInf;
    out[3] = rhoInf * wInf;
    out[4] = pInf / (gamma - 1.0) + 0.5 * rhoInf * qInf * qInf;
  } else {
    for (int m = 0; m < 5; ++m) out[m] = cvb[m];
  }
}

}  // namespace

FreeStream farfieldFreeStream(const FarfieldValues& inf, double cp, double molarMass) {
  FreeStream fs;
  fs.r = 8314.3 / molarMass;
  fs.gamma = cp / (cp - fs.r);
  fs.rho = inf.p / (fs.r * inf.t);
  fs.q = inf.mach * std::sqrt(fs.gamma * fs.r * inf.t);
  fs.u = fs.q * std::cos(inf.alpha) * std::cos(inf.beta);
  fs.v = fs.q * std::sin(inf.alpha) * std::cos(inf.beta);
  fs.w = fs.q * std::sin(inf.beta);
  return fs;
}

void bcFarfieldState(const FarfieldValues& inf, const InteriorState& b, double* out) {
  bcFarfieldState(inf, farfieldFreeStream(inf, b.cp, b.molarMass), b, out);
}

void bcFarfieldState(const FarfieldValues& inf, const FreeStream& fs, const InteriorState& b, double* out) {
  const double z = b.cv[0] * b.c;
  farfieldState(inf, fs, b, out, [z](double) { return z; });
}

// The subsonic state with the impedance rho_b c' of the preconditioned
// system, c' its acoustic speed; at Theta = rho/p it is rho_b c_b.
void bcFarfieldStatePrecond(const FarfieldValues& inf, double precondCoef, double mInfty, double urMin2,
                            const InteriorState& b, double* out) {
  bcFarfieldStatePrecond(inf, farfieldFreeStream(inf, b.cp, b.molarMass), precondCoef, mInfty, urMin2, b, out);
}

void bcFarfieldStatePrecond(const FarfieldValues& inf, const FreeStream& fs, double precondCoef, double mInfty,
                            double urMin2, const InteriorState& b, double* out) {
  const double cp = b.cp, molarMass = b.molarMass, cb = b.c, pb = b.p;
  const double* cvb = b.cv;
  auto impedance = [&](double qn) {
    const double r = 8314.3 / molarMass;
    const double gamma = cp / (cp - r);
    const double rhob = cvb[0];
    const double q2 = (cvb[1] * cvb[1] + cvb[2] * cvb[2] + cvb[3] * cvb[3]) / (rhob * rhob);
    const double theta = precondParameter(precondCoef, mInfty, urMin2, gamma, cb, q2);
    const double tb = pb / (r * rhob);
    const double a = rhob / tb;
    const double d = 1.0 / (theta * rhob * cp - a);
    const double e = (rhob * rhob * cp / pb - a) * d - 1.0;
    return 0.5 * rhob * std::sqrt(4.0 * cp * rhob * d + e * e * qn * qn);
  };
  farfieldState(inf, fs, b, out, impedance);
}

}  // namespace vorn
