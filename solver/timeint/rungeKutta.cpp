#include <algorithm>

#include "Boundary.h"
#include "Discretisation.h"
#include "LevelArrays.h"
#include "Residual.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

namespace {

// Residual of stage k of one region and the update from the state at the
// start of the step; the stage residuals are summed with the weights of the
// scheme, and the last stage adds that sum.
void rungeKuttaRegionStage(Global& g, int r, int k) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const auto [first, last] = levelCellSpan(reg, lev);
  const int nCells = last - first + 1;
  const long long nv = 5LL * nCells;
  reg.stage = k;

  if (k == 1) std::copy(l.cv.at(first), l.cv.at(first) + nv, l.cvOld.at(first));
  if (reg.movingGrid != 0) rescaleGridFluxesStage(g, reg);

  // The full dissipation on every stage; the residual of a time-accurate
  // step is neither preconditioned nor given physical-time terms.
  ResidualTerms terms;
  terms.preconditioned = false;
  terms.physicalTime = false;
  assembleResidual(g, reg, terms);

  const double* rhs = l.rhs.at(first);
  double* rhsSum = l.rhsSum.at(first);
  double* cv = l.cv.at(first);
  const double* cvOld = l.cvOld.at(first);
  const double* vol = l.vol.at(first);
  const bool moving = reg.movingGrid != 0;
  const double* volOld = moving ? l.volOld.at(first) : nullptr;
  const double adt = reg.alpha[k - 1] * g.deltaT;
  const int nStages = g.nStages;

  for (int c = 0; c < nCells; ++c) {
    const double h = adt / vol[c];
    const double q = moving ? volOld[c] / vol[c] : 1.0;
    const int m0 = 5 * c;
    if (k == nStages) {
      for (int m = m0; m < m0 + 5; ++m) cv[m] = q * cvOld[m] - h * (rhs[m] + rhsSum[m]);
    } else if (k == 1) {
      for (int m = m0; m < m0 + 5; ++m) {
        cv[m] = q * cvOld[m] - h * rhs[m];
        rhsSum[m] = rhs[m];
      }
    } else {
      const double w = reg.rkWeight[k - 1];
      for (int m = m0; m < m0 + 5; ++m) {
        cv[m] = q * cvOld[m] - h * rhs[m];
        rhsSum[m] += w * rhs[m];
      }
    }
  }

  if (g.nProcs > 1) sendDummyCells(g, r);
  dependentVariables(reg, first, last, 0, 1);
}

}  // namespace

void rungeKutta(Global& g) {
  // Gradients of the state at the start of the step serve all stages.
  computeStepGradients(g);

  for (int k = 1; k <= g.nStages; ++k) {
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) rungeKuttaRegionStage(g, r, k);

    refreshDummyCells(g);
  }
}

}  // namespace vorn
