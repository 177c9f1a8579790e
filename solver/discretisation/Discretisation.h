// Spatial discretisation: the routines that turn the flow state of one region
// on its current grid level (curLevel) into the residual. Every kernel takes
// the case record and the region and reads the Global fields it needs (work1,
// precondCoef, mInfty, startLevel, the limiter references) from the record.
//
// Sign conventions: a convective face flux F.S is added to rhs of the cell on
// the higher-index side of the face and subtracted from the lower one; a
// dissipative face flux is added to diss of the lower cell and subtracted from
// the higher one; viscous fluxes are added to diss of the higher cell.
#pragma once

#include <algorithm>
#include <functional>

#include "Global.h"
#include "Precond.h"  // low-Mach preconditioning: parameter, residual, central dissipation
#include "Upwind.h"   // upwind fluxes and Roe dissipation
#include "WallFaces.h"

namespace vorn {

// ---- Residual assembly ---------------------------------------------------------
// What becomes of the interior values of diss before the dissipation of a
// stage is added: kept, cleared, or scaled by keep. The central scheme does
// it in its first sweep, as each cell is first reached; the dummy cells are
// left to the caller.
struct DissStart {
  enum Kind { Add, Clear, Scale } kind = Add;
  double keep = 1.0;
};
// Adds beta(stage) times the dissipation of the region's scheme to diss.
void dissipation(Global& g, Region& reg);
// The same after the interior values of diss have been treated as start says.
void dissipation(Global& g, Region& reg, const DissStart& start);
// The same, and for an inviscid flow with the central scheme without
// preconditioning (fusedCentralSweep) also convectiveFluxesInterior in the
// same sweep; whether it did the fluxes.
bool dissipationWithFluxes(Global& g, Region& reg, const DissStart& start);
inline bool fusedCentralSweep(const Global& g, const Region& reg) {
  return reg.flowModel == FLOW_EULER && reg.discr == SCHEME_CENTRAL &&
         (reg.order == ORDER_FIRST || reg.order == ORDER_SECOND) && g.precondOn == 0;
}
// rhs := -diss over all cells, then the convective flux balance of the scheme.
// afterDissipation: the dissipation of this state has just been computed (cv
// and dv unchanged since), whose face states the fluxes may share.
void convectiveFluxes(Global& g, Region& reg, bool afterDissipation = false);
// The same with rhs := -diss over the interior cells only; the rhs of the
// dummy cells is left for the caller to clear.
void convectiveFluxesInterior(Global& g, Region& reg, bool afterDissipation = false);
// Body-force source of a constant acceleration, subtracted from rhs.
void accelerationSource(Global& g, Region& reg);

// ---- Central scheme ------------------------------------------------------------------
void centralFluxes(Global& g, Region& reg);
// The same with rhs := -diss over the interior cells first (fromDiss), each
// plane as the sweep reaches it.
void centralFluxes(Global& g, Region& reg, bool fromDiss);
void centralPatchFluxes(Global& g, Region& reg, Patch& patch);
// The same for the boundary cells of planes kFirst..kLast alone.
void centralPatchFluxes(Global& g, Region& reg, Patch& patch, int kFirst, int kLast);
// Called with k as soon as the residual of plane k of interior cells holds
// all its fluxes, patch fluxes included.
using PlaneDone = std::function<void(int)>;
// centralFluxes(g, reg, fromDiss) with the patch fluxes of each plane right
// after its interior faces and planeDone(k) after them, planes 1..nk in turn;
// every cell receives the same terms in the same order.
void centralFluxes(Global& g, Region& reg, bool fromDiss, const PlaneDone& planeDone);
// wallPatchFluxes, the pressure (and injection) flux through a wall-type
// patch that the central and the upwind fluxes share, is in Upwind.h.
// Artificial dissipation of the finest level in use and of the coarse levels;
// none passes the faces of walls (slip, no-slip, injection).
void centralDissipation(Global& g, Region& reg);
void centralDissipationCoarse(Global& g, Region& reg);
void centralDissipation(Global& g, Region& reg, const DissStart& start);
void centralDissipationCoarse(Global& g, Region& reg, const DissStart& start);
// centralDissipation (coarse: centralDissipationCoarse) and
// centralFluxes(g, reg, true) in one sweep, the same values.
void centralDissipationFluxes(Global& g, Region& reg, const DissStart& start, bool coarse);
// The same with the patch fluxes of each plane and planeDone(k) as in
// centralFluxes(g, reg, true, planeDone). planeDone may use work1 from
// centralDissipationScratch(reg, lv) on.
void centralDissipationFluxes(Global& g, Region& reg, const DissStart& start, bool coarse, const PlaneDone& planeDone);
// The length of work1 that the central dissipation of level lv uses.
long long centralDissipationScratch(const Region& reg, const Level& lv);
// Background coefficient of the second differences on coarse levels: eight
// times the fourth-difference coefficient, but never below 1/8. Weaker, the
// coarse levels damp too little of what the finer level hands them, and
// cycles at the default fourth-difference coefficient (1/128, which gives
// 1/16) stall or diverge on body grids.
inline double coarseDissipationCoefficient(const Region& reg) { return std::max(8.0 * reg.k4, 0.125); }

// ---- Viscous terms ---------------------------------------------------------------
// Green-Gauss gradients of u, v, w, T into grad (12 per cell).
void gradients(Global& g, Region& reg);
// Adds beta(stage) times the viscous and heat-conduction flux balance to diss;
// at boundary faces the normal derivative is taken over the distance that
// matches what the boundary conditions store in the dummy cell
// (flowDummyValue, WallFaces.h).
void viscousFluxes(Global& g, Region& reg);
// What the flow's boundary conditions store in the first dummy cell behind a
// boundary face of the region's current level, for velocity and temperature:
// the mirror image behind no-slip walls, symmetry planes and closed or
// reflecting injection faces, the extrapolation behind slip walls (or a copy,
// whose zero difference any distance keeps), the face state elsewhere.
DummyValue flowDummyValue(const Region& reg, const BoundaryFaceCell& f);

}  // namespace vorn
