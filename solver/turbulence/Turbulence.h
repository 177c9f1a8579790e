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
