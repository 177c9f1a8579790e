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
//
// The dissipation of the dummy cells goes only into their residual, which is
// cleared before anything but the dual-time term reads it, and the cleared
// residual only into the smoothing, as 0. Where the refill after the stage sets every dummy cell,
// the stage updates the interior cells alone: the dummy values it would
// update (the residual 0 times a finite factor, then clipped) are read by
// nothing before the refill overwrites them. Elsewhere it updates the whole
// array, as the values of dummy cells that the refill leaves, or reads before
// setting them, are those.
void regionStage(Global& g, Region& reg, int r, int s) {
  Level& l = levelOf(reg, reg.curLevel);
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  const int ne = l.nTurbEq;
  const double alpha = reg.turbAlpha[static_cast<std::size_t>(s - 1)];
  reg.stage = s;
  reg.eddyViscosityDeferred = s < g.turbNStages;
  const bool interiorOnly = turbRefillSetsEveryDummy(g, reg);
  // The cells the stage updates, in runs of consecutive linear indices.
  auto updatedRuns = [&](auto&& run) {
    if (interiorOnly)
      forEachInteriorRow(reg, reg.curLevel, run);
    else
      run(span.first, span.last);
  };

  if (s == 1) {
    turbTimeStep(g, reg);
    if (reg.turbSmoocf > 0.0) smoothingCoefficients(reg, reg.turbSmoocf, false);
    // The update alone reads the start values, of the cells it updates.
    updatedRuns([&](int first, int last) {
      std::copy(l.turbVar.at(first), l.turbVar.at(last) + ne, l.turbVarOld.at(first));
    });
    forEachInteriorRow(reg, reg.curLevel,
                       [&](int first, int last) { std::fill(l.turbDiss.at(first), l.turbDiss.at(last) + ne, 0.0); });
    if (reg.turbDissStage[0] != 0) dissipativeTerms(g, reg);
  } else if (reg.turbDissStage[static_cast<std::size_t>(s - 1)] != 0) {
    const double keep = 1.0 - reg.turbBeta[static_cast<std::size_t>(s - 1)];
    forEachInteriorRow(reg, reg.curLevel, [&](int first, int last) {
      double* diss = l.turbDiss.at(first);
      for (long long n = 0; n < static_cast<long long>(ne) * (last - first + 1); ++n) diss[n] *= keep;
    });
    dissipativeTerms(g, reg);
  }

  turbConvectiveFluxes(g, reg);
  turbSourceTerms(g, reg);
  zeroDummyLayers(reg, l.turbRhs);
  updatedRuns([&](int first, int last) { turbPointImplicit(reg, first, last, reg.turbCfl * alpha); });
  if (reg.turbSmoocf > 0.0) residualSmoothing(reg, kTurbulenceVariables, g.work1);

  // The maximum also turns a not-a-number into 0.
  const double d = g.solverType == SOLVER_DUAL_TIME
                       ? alpha * backwardDifference(g).now * reg.turbCfl / g.deltaT
                       : 0.0;
  updatedRuns([&](int first, int last) {
    double* q = l.turbVar.at(first);
    const double* q0 = l.turbVarOld.at(first);
    const double* rhs = l.turbRhs.at(first);
    const long long nc = last - first + 1;
    if (g.solverType == SOLVER_DUAL_TIME) {
      const double* tstep = l.tstep.at(first);
      for (long long c = 0; c < nc; ++c) {
        const double den = tstep[c] * d + 1.0;
        for (long long n = c * ne; n < (c + 1) * ne; ++n) {
          const double v = q0[n] - rhs[n] / den;
          q[n] = v > 0.0 ? v : 0.0;
        }
      }
    } else {
      for (long long n = 0; n < nc * ne; ++n) {
        const double v = q0[n] - rhs[n];
        q[n] = v > 0.0 ? v : 0.0;
      }
    }
  });

  if (g.nProcs > 1) sendDummyCells(g, r, kTurbulenceVariables);
  updatedRuns([&](int first, int last) { turbEddyViscosity(reg, first, last); });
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
