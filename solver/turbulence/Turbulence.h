// Spalart-Allmaras turbulence model: routines used within the model. The
// entry points that other areas call are declared in Routines.h.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "Global.h"

namespace vorn {

// Eddy viscosity of the cells first..last of one level: tv(viscSlot) becomes
// mu + mu_t and tv(condSlot) the laminar conductivity plus cp mu_t / Pr_t.
// cp is read from gasProps(1, p * gasColumnFlag).
void saEddyViscosity(int first, int last, int gasColumnFlag, double invPrTurb, double cv1Cubed, int viscSlot,
                     int condSlot, const RealArray& turbVar, const RealArray& cv, const RealArray& gasProps,
                     RealArray& tv);

// Dual-time term (under dual time stepping) and the model's source terms
// added to turbRhs of the region's current level, on grid level 1 only.
void turbSourceTerms(Global& g, Region& reg);
// Spalart-Allmaras production, destruction and cb2 terms of the interior
// cells in turbRhs and the stabilising part of their Jacobian in turbJac.
void saSourceTerms(Region& reg);

// Green-Gauss gradient of turbulence equation e in the interior cells.
void turbGradients(Region& reg, int e);
// Diffusion flux of the turbulence variables added to turbDiss.
void turbViscousFluxes(Region& reg);
void saViscousFluxes(Region& reg);

// Quadratic extrapolation of the interior turbulence variables from the
// stored time levels n, n-1 and n-2.
void turbExtrapolateTimeLevels(Region& reg);

// ---- Boundary input (second pass over the boundary-condition file) --------
// Block readers of the three block types that carry "TURBSA1"; each reads one
// block from the open file and applies it to the patches it covers.
void turbReadBcFarfield(Global& g, std::FILE* f);
void turbReadBcInflow(Global& g, std::FILE* f);
void turbReadBcInjection(Global& g, std::FILE* f);
void turbReadBcBlock(Global& g, std::FILE* f, int bcType, std::string_view blockText);
// The turbulence values of a patch from its distribution file.
void turbReadBcFromFile(Global& g, const std::string& fileName, Patch& patch);

// ---- Wall distance -----------------------------------------------------------
void turbWallDistanceLevel(Global& g, int r, int lev);

// ---- Boundary conditions, on the region's current level ---------------------
void turbBcFarfield(Region& reg, Patch& p);
void turbBcInflow(Region& reg, Patch& p);
void turbBcExtrapolate(Region& reg, Patch& p);
void turbBcSymmetry(Region& reg, Patch& p);
void turbBcSingular(Region& reg, Patch& p);
void turbCopyConnectionCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);
[[noreturn]] void turbBcConnect40(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);
[[noreturn]] void turbBcConnect50(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp);

}  // namespace vorn
