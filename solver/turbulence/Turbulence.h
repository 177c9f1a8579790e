// Spalart-Allmaras turbulence model: routines used within the model. The
// entry points that other areas call are declared in Routines.h. Exchange
// with other regions and processors is the flow's (Boundary.h), applied to
// kTurbulenceVariables.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "Boundary.h"
#include "Global.h"
#include "TurbModel.h"
#include "VariableSet.h"
#include "WallFaces.h"

namespace vorn {

struct InputFile;

// An owned region that holds the model's arrays.
inline bool isTurbulentRegion(const Global& g, const Region& reg) {
  return isOwned(g, reg) && holdsTurbulence(reg);
}

// Whether the refill of the region's current level sets the values and eddy
// viscosity of every dummy cell before anything reads them, reading no other
// dummy cell before it has set it; where it does, the work of a step on the
// dummy cells can be left to it.
bool turbRefillSetsEveryDummy(const Global& g, const Region& reg);

// ---- Transport of the working variable ---------------------------------------------
// turbRhs := -turbDiss over the whole array, then the central convective fluxes.
void turbConvectiveFluxes(Global& g, Region& reg);
void saCentralFluxes(Region& reg);
// Central flux between each boundary cell of the patch and its first dummy cell.
void saCentralPatchFluxes(Region& reg, Patch& patch);
// Adds turbBeta(stage) times the first-order upwind dissipation to turbDiss.
void turbDissipation(Global& g, Region& reg);
void saDissipation(Region& reg);

// ---- Time step and point-implicit scaling -------------------------------------------
// Spectral radii (srad) and local time step (tstep) of every cell, the dummy
// cells behind non-connection patches and at edges and corners copied from
// the boundary cells.
void turbTimeStep(Global& g, Region& reg);
// Those of the interior cells and of the dummy layers behind connections.
void saTimeStep(Region& reg);
// turbRhs of the cells first..last divided by the diagonal of the
// point-implicit system, vol / (tstep factor) - turbJac.
void turbPointImplicit(Region& reg, int first, int last, double factor);
void saPointImplicit(int first, int last, double factor, const RealArray& turbJac, const RealArray& vol,
                     const RealArray& tstep, RealArray& turbRhs);

// ---- Dummy-cell completion ----------------------------------------------------
// All work on the current level of the region (r: its number).
void turbCompleteDummyCells(Global& g, int r);
void turbBcPatchEdges(Region& reg, Patch& p, int bcType);

// ---- Source terms, gradients and diffusion --------------------------------------------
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
// What the turbulence boundary conditions store in the first dummy cell
// behind a boundary face of the region's current level: the mirror image
// behind no-slip walls and symmetry planes, the extrapolation behind outflow,
// slip walls and the outflow faces of farfields, the prescribed face value
// behind inflow, injection and the inflow faces of farfields, and the blend
// of the two with the extrapolation's share where the flow runs along a
// farfield face.
DummyHolding turbDummyValue(const Region& reg, const BoundaryFaceCell& f);

// ---- Boundary input (second pass over the boundary-condition file) --------
// Block readers of the three block types that carry "TURBSA1"; each reads one
// block from the open file and applies it to the patches it covers.
void turbReadBcFarfield(Global& g, InputFile& f);
void turbReadBcInflow(Global& g, InputFile& f);
void turbReadBcInjection(Global& g, InputFile& f);
void turbReadBcBlock(Global& g, InputFile& f, int bcType, std::string_view blockText);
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

}  // namespace vorn
