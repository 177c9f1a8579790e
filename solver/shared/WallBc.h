// Wall boundaries: the dummy layers behind slip walls, no-slip walls
// (adiabatic or isothermal, resting or moving with the grid) and injection
// walls, and the pointwise state of an injection face. Every routine works on
// the region's current level and refreshes the dependent variables of each
// dummy cell right after setting it (laminar transport properties only when
// onStart is not 0). The mass-flux vectors of injection faces are set up by
// bcInjectionMassFlux (declared with the cross-area routines).
#pragma once

#include "Global.h"

namespace vorn {

void bcSlipWall(Region& reg, Patch& patch, int onStart);
void bcNoslipWall(Global& g, Region& reg, Patch& patch, int onStart);
void bcInjection(Region& reg, Patch& patch, int onStart);

// State of the gas injected through one face.
struct InjectionState {
  double rho = 0.0, rhoU = 0.0, rhoV = 0.0, rhoW = 0.0, rhoE = 0.0;  // conservative variables
  double p = 0.0;                                                    // pressure (the one given)
  double un = 0.0, vn = 0.0, wn = 0.0;  // velocity normal to the face, inward for a positive mass flux
};

// distrib: the patch's distrib flag; mfRate, temp: the face's mass flux per
// area [kg/(m^2 s)] and temperature [K]; massFlux: the face's mass-flux vector
// (used when distrib is not 0); (nx, ny, nz): outward unit normal; cp, molMass:
// gas properties; p: pressure of the boundary cell.
void bcInjectionState(int distrib, double mfRate, double temp, const double* massFlux, double nx, double ny,
                      double nz, double cp, double molMass, double p, InjectionState& out);

// The first dummy layer behind an injecting face ("TEMP" above 0) of the
// boundary cell b of level lv, with the face's value set bcv and its outward
// face vector (sx, sy, sz): s receives the injected state of the face; the
// result says whether the layer takes that state reflected at the boundary
// cell, 2 qs - q(b) (the patch allows extrapolation, density and total energy
// stay positive and the boundary cell's temperature lies within "MAXCHANGE"
// of "TEMP"), rather than the state itself.
bool injectionReflects(const Patch& patch, const Level& lv, long long b, const double* bcv, double sx, double sy,
                       double sz, InjectionState& s);

}  // namespace vorn
