#include <algorithm>
#include <cmath>

#include "Boundary.h"

namespace vorn {

// Dummy state of one outflow face: extrapolated (supersonic) or with the
// prescribed static pressure (subsonic); where the flow would enter, the
// velocity keeps at least the boundary cell's magnitudes.
void bcOutflowState(int type, double pe, const InteriorState& b, double* out) {
  const double nx = b.nx, ny = b.ny, nz = b.nz, cp = b.cp, molarMass = b.molarMass, cb = b.c, pb = b.p;
  const double* cvb = b.cv;
  const double rhob = cvb[0];
  const double ub = cvb[1] / rhob, vb = cvb[2] / rhob, wb = cvb[3] / rhob;
  const double qb = std::sqrt(ub * ub + vb * vb + wb * wb);
  if (type == 0 || (type == 2 && qb / cb >= 1.0)) {
    for (int m = 0; m < 5; ++m) out[m] = cvb[m];
    return;
  }
  const double r = 8314.3 / molarMass;
  const double gamma = cp / (cp - r);
  const double p = pe;
  const double rho = rhob - (pb - pe) / (cb * cb);
  const double f = (pb - pe) / (rhob * cb);
  double u = ub + nx * f, v = vb + ny * f, w = wb + nz * f;
  if (u * nx + v * ny + w * nz < 0.0) {
    u = std::copysign(std::max(std::abs(u), std::abs(ub)), ub);
    v = std::copysign(std::max(std::abs(v), std::abs(vb)), vb);
    w = std::copysign(std::max(std::abs(w), std::abs(wb)), wb);
  }
  out[0] = rho;
  out[1] = rho * u;
  out[2] = rho * v;
  out[3] = rho * w;
  out[4] = p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w);
}

}  // namespace vorn
