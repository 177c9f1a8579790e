/*
 * Computes one uniform state from the region's initial values and copies it into each cell of the
 * level. cv, and turbVar for Spalart-Allmaras, must be allocated beforehand.
 */
#include "IndexHelpers.h"
#include "PrepTools.h"

namespace vorn {

void setInitialFlow(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  const Box b = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const int first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
  const int last = linearIndex(b.iend, b.jend, b.kend, s);

  const double rho = reg.initRho;
  const double u = reg.initU, v = reg.initV, w = reg.initW;
  // Kinetic energy plus p / (gamma - 1): rho 1, u 2, v = w = 0, p 1, gamma 1.4 give 2 + 2.5 = 4.5.
  const double rhoE = 0.5 * (u * u + v * v + w * w) * rho + reg.initP / (reg.gamma - 1.0);
  const bool spalartAllmaras = reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel == TURB_SPALART_ALLMARAS;
  const double nuTilde = reg.visc / rho * 5.0;

  for (int c = first; c <= last; ++c) {
    double* q = l.cv.at(c);
    q[0] = rho;
    q[1] = rho * u;
    q[2] = rho * v;
    q[3] = rho * w;
    q[4] = rhoE;
  }
  if (spalartAllmaras)
    for (int c = first; c <= last; ++c) l.turbVar(1, c) = nuTilde;
}

}  // namespace vorn
