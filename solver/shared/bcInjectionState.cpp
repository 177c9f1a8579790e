#include "WallBc.h"

namespace vorn {

// Gas at the injection temperature and the boundary cell's pressure, entering
// normal to the face (or along the stored mass-flux vector of a distributed
// patch) with the mass flux per area mfRate.
void bcInjectionState(int distrib, double mfRate, double temp, const double* massFlux, double nx, double ny,
                      double nz, double cp, double molMass, double p, InjectionState& out) {
  const double rgas = 8314.3 / molMass;
  const double gamma = cp / (cp - rgas);
  const double rho = p / (rgas * temp);
  const double f = -mfRate / rho;
  out.un = f * nx;
  out.vn = f * ny;
  out.wn = f * nz;
  double u = out.un, v = out.vn, w = out.wn;
  if (distrib != 0) {
    u = massFlux[0] / rho;
    v = massFlux[1] / rho;
    w = massFlux[2] / rho;
  }
  out.rho = rho;
  out.rhoU = rho * u;
  out.rhoV = rho * v;
  out.rhoW = rho * w;
  out.rhoE = p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w);
  out.p = p;
}

}  // namespace vorn
