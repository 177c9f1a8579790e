// The residual of a grid level as the time-integration steps assemble it:
// one routine for the stages of the multistage step, the residual that the
// multigrid restricts and the stages of the Runge-Kutta step.
#pragma once

#include "Discretisation.h"
#include "Global.h"

namespace vorn {

// What the residual of a region's level is made of beyond the convective
// fluxes and the acceleration source, as each caller needs it.
struct ResidualTerms {
  // How diss starts before the dissipation is added: fresh, or the earlier
  // stages' value scaled. Without `dissipative` diss keeps its value, or with
  // Clear is zero.
  DissStart diss{DissStart::Clear};
  bool dissipative = true;     // dissipation and viscous fluxes evaluated
  bool preconditioned = true;  // low-Mach preconditioning when precondOn
  bool physicalTime = true;    // dual time stepping's terms on level 1
  bool formForcing = false;    // forcing := rhsRestricted - residual
  bool addForcing = false;     // forcing added to the residual
  // When set, and the residual is the central scheme's fluxes and dissipation
  // alone (inviscid, no preconditioning, acceleration, physical-time or
  // forcing terms): called with each plane k = 1..nk of interior cells as
  // soon as its residual is final, the dummy cells already zero. It may
  // change rhs of plane k and use work1 from centralDissipationScratch on.
  PlaneDone planeDone;
};

// The residual of the region's current level into rhs, zero in the dummy
// cells; diss holds its dissipative part. The region's stage picks the weight
// of the dissipation; the gradients of a Navier-Stokes region must be in
// place. Whether it called terms.planeDone.
bool assembleResidual(Global& g, Region& reg, const ResidualTerms& terms);

}  // namespace vorn
