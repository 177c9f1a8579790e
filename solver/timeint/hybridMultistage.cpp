#include "Boundary.h"
#include "Discretisation.h"
#include "GasModel.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "LevelArrays.h"
#include "LocalTimeStep.h"
#include "Residual.h"
#include "Routines.h"
#include "SmoothingSweep.h"
#include "StageLoop.h"
#include "TimeInt.h"

namespace vorn {

namespace {

// Residual of one stage of one region, scaled by the local time step and
// smoothed, and the update from the state at the start of the step.
void hybridRegionStage(Global& g, int r, int k, int formForcing, int addForcing) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const LevelCells span = levelCellSpan(reg, lev);
  reg.stage = k;

  // Calls rowCells(first, last) for each row of interior cells, first and
  // last counted from the first cell of the span.
  const Box in = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  auto planeRows = [&](int kc, auto&& rowCells) {
    for (int j = in.jbeg; j <= in.jend; ++j) {
      const long long first = linearIndex(in.ibeg, j, kc, s) - span.first;
      rowCells(first, first + (in.iend - in.ibeg));
    }
  };
  auto interiorRows = [&](auto&& rowCells) {
    for (int kc = in.kbeg; kc <= in.kend; ++kc) planeRows(kc, rowCells);
  };

  if (k == 1) {
    if (reg.flowModel == FLOW_EULER || reg.smoocf > 0.0) {
      timeStepInviscid(g, reg);
      if (reg.smoocf > 0.0) smoothingCoefficients(reg, reg.smoocf, reg.flowModel == FLOW_NAVIER_STOKES);
    } else {
      timeStepViscous(g, reg);
    }
    storeStageStart(reg, kFlowVariables);
  }

  // Stage 1 starts diss afresh; later stages with the dissipation flag keep
  // 1 - beta of the earlier stages' value, the others all of it.
  ResidualTerms terms;
  terms.dissipative = reg.dissStage[k - 1] != 0;
  if (k > 1) terms.diss = {DissStart::Scale, 1.0 - reg.beta[k - 1]};
  terms.formForcing = formForcing != 0;
  terms.addForcing = addForcing != 0;

  double* rhs = l.rhs.at(span.first);
  const double* vol = l.vol.at(span.first);

  // The scaling of the residual into the increment of the stage. The
  // residuals of the dummy cells are zero: the interior cells alone are
  // scaled, the dummy values stay zero.
  const double* tstep = l.tstep.at(span.first);
  const double ca = reg.cfl * levelStageCoefficients(g, reg, lev)[k - 1];
  // Cell c scaled by f; the factors of neighbouring cells share one division.
  // The pointers and the factor are held by value, so that the stores into
  // rhs do not make the compiler load them again.
  auto scale = [rhs](long long c, double f) {
    for (long long m = 5 * c; m < 5 * c + 5; ++m) rhs[m] *= f;
  };
  auto scaleRow = [rhs, tstep, vol, ca, scale](long long first, long long last) {
    constexpr int w = kLanes<Wide>;
    long long c = first;
    for (; c + w - 1 <= last; c += w) {
      const Wide f = ca * lanesAt<Wide>(tstep + c) / lanesAt<Wide>(vol + c);
#if defined(__AVX__)
      // The twenty values of the four cells as five quads.
      overCellQuads([&](int t, Quad a) { storeLanes(rhs + 5 * c + 4 * t, lanesAt<Quad>(rhs + 5 * c + 4 * t) * a); }, f);
#else
      for (int l = 0; l < w; ++l) scale(c + l, f[l]);
#endif
    }
    for (; c <= last; ++c) scale(c, ca * tstep[c] / vol[c]);
  };
  // With smoothing on one process the scaling and the update run inside the
  // smoothing's sweep, plane by plane (below).
  const bool fused = reg.smoocf > 0.0 && g.nProcs == 1;

  // When the residual is fluxes and dissipation alone, each plane is scaled
  // and goes through the smoothing's forward steps as soon as the flux sweep
  // completes it, while it is still in the cache; the sweep's scratch comes
  // after the dissipation's in work1.
  smoothing::PlaneSweep sweep;
  const smoothing::CellCoefficients coef{&l.smoothCoef};
  if (fused) {
    const long long offset = centralDissipationScratch(reg, l);
    const long long need = offset + smoothing::planeSweepScratch(reg);
    if (static_cast<long long>(g.work1.size()) < need) {
      g.work1Size = static_cast<int>(need);
      g.work1.allocate(1, need);
    }
    sweep = smoothing::planeSweep(reg, l.rhs, g.work1.data() + offset);
    terms.planeDone = [&](int kc) {
      planeRows(kc, scaleRow);
      smoothing::forwardPlane<5>(sweep, coef, kc);
    };
  }
  const bool planesDone = assembleResidual(g, reg, terms);

  if (!fused) interiorRows(scaleRow);
  if (reg.smoocf > 0.0 && !fused) residualSmoothing(reg, kFlowVariables, g.work1);

  // The update of cells first..last (offsets from the first cell of the span).
  double* cvNew = l.cv.at(span.first);
  const double* cvOld = l.cvOld.at(span.first);
  const double ratio =
      g.solverType == SOLVER_DUAL_TIME ? backwardDifference(g).now * ca / g.deltaT : 0.0;
  auto update = [&](long long first, long long last) {
    if (g.solverType == SOLVER_DUAL_TIME) {
      // Point-implicit treatment of the physical-time term.
      for (long long c = first; c <= last; ++c) {
        const double f = 1.0 / (1.0 + ratio * tstep[c]);
        for (long long m = 5 * c; m < 5 * c + 5; ++m) cvNew[m] = cvOld[m] - rhs[m] * f;
      }
    } else {
      for (long long n = 5 * first; n < 5 * last + 5; ++n) cvNew[n] = cvOld[n] - rhs[n];
    }
  };

  // Only the interior cells change. The increments of the dummy cells are
  // zero: those that the refill after the stage sets (every one on the start
  // level; behind connections, walls and symmetry planes on coarse levels) it
  // sets from interior cells, together with their dependent variables, before
  // anything reads them; the others keep their state and its variables.
  // The dependent variables of a row follow its update while the row is in
  // the cache; every cell's values are the same as from separate sweeps.
  const int viscFlag = lev == g.startLevel ? 1 : 0;
  // One gas, five conservative and six dependent variables per cell, no
  // transport properties to follow: the update and the variables in one pass.
  const bool withThermo = g.solverType != SOLVER_DUAL_TIME && l.gasPerCell[0] == 0 && l.gasPerCell[1] == 0 &&
                          l.cv.stride() == 5 && l.dv.stride() == 6 &&
                          !(reg.flowModel == FLOW_NAVIER_STOKES && viscFlag != 0);
  auto updateRow = [&](long long first, long long last) {
    if (withThermo) {
      updateWithThermo(last - first + 1, cvOld + 5 * first, rhs + 5 * first, l.gasProps, cvNew + 5 * first,
                       l.dv.at(span.first + first));
      return;
    }
    update(first, last);
    dependentVariables(reg, static_cast<int>(span.first + first), static_cast<int>(span.first + last), 0, viscFlag);
  };

  if (planesDone) {
    // Each row is updated, with its dependent variables, as soon as its
    // smoothed values are final, while they are in the cache.
    smoothing::backSubstitutionRows<5>(sweep, [&](int kc, int j) {
      const long long first = linearIndex(in.ibeg, in.jbeg + j - 1, kc, s) - span.first;
      updateRow(first, first + (in.iend - in.ibeg));
    });
    return;
  }
  if (fused) {
    // Each plane is scaled as the smoothing first reads it and updated, with
    // its dependent variables, as soon as its smoothed values are final; the
    // smoothing reads rhs and its coefficients alone.
    const auto planes = smoothing::PlaneCalls{[&](int kc) { planeRows(kc, scaleRow); },
                                              [&](int kc) { planeRows(kc, updateRow); }};
    smoothing::smoothLevel(reg, l.rhs, coef, g.work1, smoothing::NoUpdate{}, planes);
    return;
  }
  if (g.nProcs > 1) {
    interiorRows(update);
    sendDummyCells(g, r);
    dependentVariables(reg, in, viscFlag);
    return;
  }
  interiorRows(updateRow);
}

}  // namespace

void hybridMultistage(Global& g, int& formForcing, int& addForcing) {
  computeStepGradients(g);

  // The forcing term is formed on the first stage only.
  const int form = formForcing;
  formForcing = 0;
  runStages(
      g, kFlowVariables, g.nStages, [&](int r, int k) { hybridRegionStage(g, r, k, k == 1 ? form : 0, addForcing); },
      refreshDummyCells);
}

}  // namespace vorn
