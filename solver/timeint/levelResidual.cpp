#include "Multigrid.h"
#include "Residual.h"

namespace vorn {

// The residual is evaluated as on stage 1 of a multistage step (weight
// beta(1) of the dissipation), without time step, smoothing or update.
void levelResidual(Global& g) {
  computeStepGradients(g);

  ResidualTerms terms;
  terms.addForcing = g.curLevel > g.startLevel;
  // Dual time stepping preconditions each stage with its own matrix: the
  // coarse levels' forcing is formed from the residuals themselves.
  terms.preconditioned = g.solverType != SOLVER_DUAL_TIME;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    reg.stage = 1;
    assembleResidual(g, reg, terms);
  }
}

}  // namespace vorn
