// Upwind scheme: averaged convective fluxes of first and second order (MUSCL
// face states with a smooth limiter) and Roe's matrix dissipation of first and
// second order, plain or low-Mach preconditioned, with Harten's entropy fix.
// Every routine works on the region's current level; the fluxes add to rhs,
// the dissipation routines add beta(stage) times their face fluxes to diss.
#pragma once

#include <cmath>

#include "Global.h"

namespace vorn {

// Limited slope of a cell from the difference a across the face whose state
// it gives and the difference b on the cell's far side: a for a = b, tending to (2a + b) / 3 for a large threshold
// eps2 and small where the two differences disagree.
inline double limitedSlope(double a, double b, double eps2) {
  return (a * (b * b + 2.0 * eps2) + b * (2.0 * a * a + eps2)) / (2.0 * a * a - a * b + 2.0 * b * b + 3.0 * eps2 + 1.0e-30);
}

// Harten's entropy fix: |lambda|, or (lambda^2 + delta^2) / (2 delta) where
// |lambda| <= delta. A width of 0 leaves |lambda| unchanged.
inline double entropyFix(double lambda, double delta) {
  const double a = std::abs(lambda);
  return (delta > 0.0 && a <= delta) ? (a * a + delta * delta) * 0.5 / delta : a;
}

// Convective fluxes of the interior faces and of all patches.
void upwindFluxes1(Global& g, Region& reg);
void upwindFluxes2(Global& g, Region& reg);  // MUSCL states; reads g.limRefVol, g.limRefDens/Vel/Press
// The same for a state whose dissipation has just been computed: the faces
// between interior cells take the fluxes that roeDissipation2 formed, when it
// was the dissipation computed last.
void upwindFluxes2AfterDissipation(Global& g, Region& reg);

// Flux through the faces of one patch into its boundary cells, with the first
// dummy layer as outer state; order 1 or 2. The second order reconstructs
// from the two dummy layers and two boundary cells, which gives the same face
// states in either direction.
void upwindPatchFluxes(Global& g, Region& reg, Patch& p, int order);
// The same through a symmetry plane, whose dummy cells mirror the boundary
// cells: the averaged flux of the boundary cell's face state and its mirror
// image, which carries no mass and no energy but the pressure work of a
// moving face, and the momentum (p + rho vn^2) S, vn the face state's
// velocity across the face relative to it.
void upwindMirrorPatchFluxes(Global& g, Region& reg, Patch& p, int order);

// Roe dissipation of every face of the current level, block boundary included
// except the faces of walls (slip, no-slip, injection), through which none
// passes.
void roeDissipation1(Global& g, Region& reg);
void roeDissipation2(Global& g, Region& reg);        // MUSCL states
void roeDissipationPrecond1(Global& g, Region& reg);  // reads g.precondCoef, g.mInfty
void roeDissipationPrecond2(Global& g, Region& reg);  // MUSCL states

// Pressure (and injection) flux through the faces of a wall-type patch (slip
// wall, no-slip wall, injection, symmetry), built with the central scheme;
// other types add nothing.
void wallPatchFluxes(Global& g, Region& reg, Patch& p);
// The same for the boundary cells of planes kFirst..kLast alone.
void wallPatchFluxes(Global& g, Region& reg, Patch& p, int kFirst, int kLast);

}  // namespace vorn
