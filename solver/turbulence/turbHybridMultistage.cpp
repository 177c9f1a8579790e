#include <algorithm>

#include "Boundary.h"
#include "LevelArrays.h"
#include "Multigrid.h"
#include "Routines.h"
#include "StageLoop.h"
#include "Turbulence.h"

namespace vorn {

namespace {

// Dissipation and diffusion of the current stage, added into turbDiss.
void dissipativeTerms(Global& g, Region& reg) {
  turbDissipation(g, reg);
  turbViscousFluxes(reg);
}

// One stage of one region: residual, point-implicit scaling, smoothing and
// the update from the start of the iteration, never below zero.
void regionStage(Global& g, Region& reg, int r, int s) {
  Level& l = levelOf(reg, reg.curLevel);
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  const long long ne = l.nTurbEq;
  const long long nv = ne * (span.last - span.first + 1);
  const double alpha = reg.turbAlpha[static_cast<std::size_t>(s - 1)];
  reg.stage = s;

  if (s == 1) {
    turbTimeStep(g, reg);
    if (reg.turbSmoocf > 0.0) smoothingCoefficients(reg, reg.turbSmoocf, false);
    storeStageStart(reg, kTurbulenceVariables);
    std::fill(l.turbDiss.at(span.first), l.turbDiss.at(span.first) + nv, 0.0);
    if (reg.turbDissStage[0] != 0) dissipativeTerms(g, reg);
  } else if (reg.turbDissStage[static_cast<std::size_t>(s - 1)] != 0) {
    const double keep = 1.0 - reg.turbBeta[static_cast<std::size_t>(s - 1)];
    double* diss = l.turbDiss.at(span.first);
    for (long long n = 0; n < nv; ++n) diss[n] *= keep;
    dissipativeTerms(g, reg);
  }

  turbConvectiveFluxes(g, reg);
  turbSourceTerms(g, reg);
  zeroDummyLayers(reg, l.turbRhs);
  turbPointImplicit(reg, span.first, span.last, reg.turbCfl * alpha);
  if (reg.turbSmoocf > 0.0) residualSmoothing(reg, kTurbulenceVariables, g.work1);

  // The maximum also turns a not-a-number into 0.
  double* q = l.turbVar.at(span.first);
  const double* q0 = l.turbVarOld.at(span.first);
  const double* rhs = l.turbRhs.at(span.first);
  if (g.solverType == SOLVER_DUAL_TIME) {
    const double d = alpha * 1.5 * reg.turbCfl / g.deltaT;
    const double* tstep = l.tstep.at(span.first);
    const long long nc = span.last - span.first + 1;
    for (long long c = 0; c < nc; ++c) {
      const double den = tstep[c] * d + 1.0;
      for (long long n = c * ne; n < (c + 1) * ne; ++n) {
        const double v = q0[n] - rhs[n] / den;
        q[n] = v > 0.0 ? v : 0.0;
      }
    }
  } else {
    for (long long n = 0; n < nv; ++n) {
      const double v = q0[n] - rhs[n];
      q[n] = v > 0.0 ? v : 0.0;
    }
  }

  if (g.nProcs > 1) sendDummyCells(g, r, kTurbulenceVariables);
  turbEddyViscosity(reg, span.first, span.last);
}

}  // namespace

// One multistage iteration of the turbulence equations on every turbulent
// region at its current level: gradients with their dummy cells, then the
// stages, each followed by the boundary conditions and the completion of the
// dummy cells.
void turbHybridMultistage(Global& g) {
  gradientsWithDummies(g, kTurbulenceVariables, holdsTurbulence, [](Global&, Region& reg) {
    for (int e = 1; e <= levelOf(reg, reg.curLevel).nTurbEq; ++e) turbGradients(reg, e);
  });

  runStages(
      g, kTurbulenceVariables, g.turbNStages, [&](int r, int s) { regionStage(g, regionOf(g, r), r, s); },
      turbRefreshDummyCells);
}

}  // namespace vorn
