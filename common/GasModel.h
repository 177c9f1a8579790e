// Gas model: gas properties, thermodynamic variables and laminar transport
// properties of a thermally and calorically perfect gas.
#pragma once

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// Gas properties (gasFlag 1), thermodynamic variables and, in Navier-Stokes
// regions with viscFlag 1, laminar viscosity and conductivity of the cells
// first..last of the region's current level.
void dependentVariables(Region& reg, int first, int last, int gasFlag, int viscFlag);
// The same without gas properties for the cells of box b, one pass along i
// per row of the box.
void dependentVariables(Region& reg, const Box& b, int viscFlag);

// cp and the molar mass M = 8314.3 / R, R = (gamma - 1) cp / gamma, into
// columns c * gasPerCell1 (cp) and c * gasPerCell2 (M) of gasProps for the
// cells c = first..last.
void gasProperties(int first, int last, int gasPerCell1, int gasPerCell2, double cp, double gamma,
                   RealArray& gasProps);

// u, v, w, T, p and the speed of sound (dv) from the conservative variables
// (cv) of the cells first..last.
void thermoVariables(int first, int last, int gasPerCell1, int gasPerCell2, const RealArray& cv,
                     const RealArray& gasProps, RealArray& dv);
// The same for the cells of box b (cell strides s).
void thermoVariables(const Box& b, const Strides& s, int gasPerCell1, int gasPerCell2, const RealArray& cv,
                     const RealArray& gasProps, RealArray& dv);
// The update q = old - inc of n neighbouring cells (five values each) and
// their u, v, w, T, p and c into d (six values each), for cells that share
// one gas; the same values as the update followed by thermoVariables.
void updateWithThermo(long long n, const double* old, const double* inc, const RealArray& gasProps, double* q,
                      double* d);

// A laminar viscosity law: the model (VISC_SUTHERLAND, VISC_FIXED,
// VISC_ANTIBES), the reference viscosity [kg/(m s)], the reference
// temperature [K] and the Sutherland constant [K].
struct ViscosityLaw {
  int model = VISC_SUTHERLAND;
  double visc = 0.0, refTemp = 0.0, suthCoef = 0.0;
};
inline ViscosityLaw viscosityLaw(const Region& reg) { return {reg.viscModel, reg.visc, reg.refTemp, reg.suthCoef}; }

// Laminar viscosity (tv component 1) and heat conductivity mu cp / prlam
// (component 2) of the cells first..last by the law's model: Sutherland,
// fixed, or Sutherland with 110 K above 120 K and linear in T below it
// (Antibes). Any other model leaves tv unchanged.
void laminarViscosity(int first, int last, int gasPerCell1, const ViscosityLaw& law, double prlam,
                      const RealArray& dv, const RealArray& gasProps, RealArray& tv);

}  // namespace vorn
