#include "StageSets.h"
#include "TurbModel.h"

namespace vorn {

// Completes the turbulence settings of every region: the stage set of the
// turbulence multistage scheme, the derived constant cw1 and the number of
// turbulence equations and gradient components on every level.
void turbDeriveSettings(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);

    if (g.timedis == TIMEDIS_RUNGE_KUTTA) {
      // Classical Runge-Kutta: the turbulence equations march with the flow's
      // stages, CFL number and smoothing.
      reg.turbDissStage = reg.dissStage;
      reg.turbAlpha = reg.alpha;
      reg.turbRkWeight = reg.rkWeight;
      reg.turbRkFraction = reg.rkFraction;
      reg.turbBeta = reg.beta;
      reg.turbCfl = reg.cfl;
      reg.turbSmoocf = reg.smoocf;
      g.turbNStages = g.nStages;
    } else {
      // Hybrid scheme: the five-stage set of the upwind discretisation.
      reg.turbDissStage = kHybridUpwindStages.dissStage;
      reg.turbAlpha = kHybridUpwindStages.alpha;
      reg.turbBeta = kHybridUpwindStages.beta;
      g.turbNStages = kHybridUpwindStages.nStages;
    }

    const bool spalartAllmaras = reg.turbModel == TURB_SPALART_ALLMARAS;
    if (spalartAllmaras) reg.cw1 = reg.cb1 / (reg.kappa * reg.kappa) + (1.0 + reg.cb2) / reg.sigma;
    for (Level& lev : reg.level) {
      lev.nTurbEq = spalartAllmaras ? 1 : 0;
      lev.nTurbGrad = spalartAllmaras ? 3 : 0;
    }
  }
}

}  // namespace vorn
