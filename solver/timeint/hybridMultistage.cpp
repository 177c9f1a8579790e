#include <algorithm>

#include "Boundary.h"
#include "Discretisation.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "LocalTimeStep.h"
#include "Precond.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

namespace {

// Linear indices of the first and last cell of the level, dummy layers included.
struct CellSpan {
  int first = 0, last = 0;
};

CellSpan levelSpan(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  return {linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s)};
}

// Dissipation and viscous fluxes of the current stage, added into diss after
// its interior values have been treated as start says.
void dissipativeTerms(Global& g, Region& reg, const DissStart& start) {
  dissipation(g, reg, start);
  if (reg.flowModel == 1) viscousFluxes(g, reg);
}

// Residual of one stage of one region, scaled by the local time step and
// smoothed, and the update from the state at the start of the step.
void regionStage(Global& g, int r, int k, int formForcing, int addForcing) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const CellSpan span = levelSpan(reg, lev);
  const long long nv = 5LL * (span.last - span.first + 1);
  reg.stage = k;

  // Calls rowCells(first, last) for each row of interior cells, first and
  // last counted from the first cell of the span.
  const Box in = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  auto interiorRows = [&](auto&& rowCells) {
    for (int kc = in.kbeg; kc <= in.kend; ++kc)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        const long long first = linearIndex(in.ibeg, j, kc, s) - span.first;
        rowCells(first, first + (in.iend - in.ibeg));
      }
  };

  if (k == 1) {
    if (reg.flowModel == 0 || reg.smoocf > 0.0) {
      timeStepInviscid(g, reg);
      if (reg.smoocf > 0.0) smoothingCoefficients(reg);
    } else {
      timeStepViscous(g, reg);
    }
    std::copy(l.cv.at(span.first), l.cv.at(span.first) + nv, l.cvOld.at(span.first));
    if (reg.dissStage[0] != 0) {
      // diss starts from zero: the dummy cells cleared here, the interior
      // cells by the dissipation as it reaches them.
      zeroDummyLayers(reg, l.diss);
      dissipativeTerms(g, reg, {DissStart::Clear});
    } else {
      std::fill(l.diss.at(span.first), l.diss.at(span.first) + nv, 0.0);
    }
  } else if (reg.dissStage[k - 1] != 0) {
    // The residuals of the dummy cells are cleared after the fluxes: only the
    // interior dissipation is carried over, scaled as the dissipation reaches
    // each cell.
    dissipativeTerms(g, reg, {DissStart::Scale, 1.0 - reg.beta[k - 1]});
  }

  // The residual of the interior cells; those of the dummy cells are cleared
  // below.
  convectiveFluxesInterior(g, reg);
  accelerationSource(g, reg);
  if (g.precondOn != 0) precondResidual(g, reg);

  double* rhs = l.rhs.at(span.first);
  const double* cv = l.cv.at(span.first);
  const double* vol = l.vol.at(span.first);
  const int nCells = span.last - span.first + 1;

  // Physical-time terms of dual time stepping on the finest grid.
  if (lev == 1 && g.solverType == 2 && g.dualTimeSource != 0) {
    const double* src = l.timeSource.at(span.first);
    const double rdt = 1.5 / g.deltaT;
    for (int c = 0; c < nCells; ++c) {
      const double f = rdt * vol[c];
      for (int m = 5 * c; m < 5 * c + 5; ++m) rhs[m] = rhs[m] - src[m] + f * cv[m];
    }
  }

  zeroDummyLayers(reg, l.rhs);

  // Forcing term of a coarse multigrid level, and the scaling of the
  // residual into the increment of the stage.
  const double* tstep = l.tstep.at(span.first);
  const double ca = reg.cfl * (lev == g.startLevel ? reg.alphaFinest : reg.alpha)[k - 1];
  if (formForcing != 0) {
    double* forcing = l.forcing.at(span.first);
    const double* restricted = l.rhsRestricted.at(span.first);
    for (long long n = 0; n < nv; ++n) forcing[n] = restricted[n] - rhs[n];
  }
  // The residuals and the forcing of the dummy cells are zero: the interior
  // cells alone are scaled, the dummy values stay zero.
  const double* forcing = l.forcing.allocated() ? l.forcing.at(span.first) : nullptr;
  // Cell c scaled by f; the factors of two cells share one division.
  auto scale = [&](long long c, double f) {
    if (addForcing != 0)
      for (long long m = 5 * c; m < 5 * c + 5; ++m) rhs[m] = (rhs[m] + forcing[m]) * f;
    else
      for (long long m = 5 * c; m < 5 * c + 5; ++m) rhs[m] *= f;
  };
  interiorRows([&](long long first, long long last) {
    long long c = first;
    for (; c < last; c += 2) {
      const Pair f = ca * lanesAt<Pair>(tstep + c) / lanesAt<Pair>(vol + c);
      scale(c, f[0]);
      scale(c + 1, f[1]);
    }
    if (c == last) scale(c, ca * tstep[c] / vol[c]);
  });

  if (reg.smoocf > 0.0) residualSmoothing(reg, g.work1);

  // The update of cells first..last (offsets from the first cell of the span).
  double* cvNew = l.cv.at(span.first);
  const double* cvOld = l.cvOld.at(span.first);
  const double ratio = g.solverType == 2 ? 1.5 * ca / g.deltaT : 0.0;
  auto update = [&](long long first, long long last) {
    if (g.solverType == 2) {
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
  auto updateRow = [&](long long first, long long last) {
    update(first, last);
    dependentVariables(reg, static_cast<int>(span.first + first), static_cast<int>(span.first + last), 0, viscFlag);
  };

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

  for (int k = 1; k <= g.nStages; ++k) {
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) regionStage(g, r, k, formForcing, addForcing);
    if (formForcing != 0) formForcing = 0;

    refreshDummyCells(g);
  }
}

}  // namespace vorn
