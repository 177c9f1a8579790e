#include <algorithm>

#include "Boundary.h"
#include "Discretisation.h"
#include "Multigrid.h"
#include "Precond.h"

namespace vorn {

// The residual is evaluated as on stage 1 of a multistage step (weight
// beta(1) of the dissipation), without time step, smoothing or update.
void levelResidual(Global& g) {
  computeStepGradients(g);

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    const LevelCells span = levelCellSpan(reg, lev);
    const int nCells = span.last - span.first + 1;
    const long long nv = 5LL * nCells;

    reg.stage = 1;
    std::fill(l.diss.at(span.first), l.diss.at(span.first) + nv, 0.0);
    dissipation(g, reg);
    if (reg.flowModel == 1) viscousFluxes(g, reg);
    convectiveFluxes(g, reg);
    accelerationSource(g, reg);
    if (g.precondOn != 0) precondResidual(g, reg);

    double* rhs = l.rhs.at(span.first);
    if (lev == 1 && g.solverType == 2 && g.dualTimeSource != 0) {
      const double* src = l.timeSource.at(span.first);
      const double* cv = l.cv.at(span.first);
      const double* vol = l.vol.at(span.first);
      const double rdt = 1.5 / g.deltaT;
      for (int c = 0; c < nCells; ++c) {
        const double f = rdt * vol[c];
        for (int m = 5 * c; m < 5 * c + 5; ++m) rhs[m] = rhs[m] - src[m] + f * cv[m];
      }
    }

    zeroDummyLayers(reg, l.rhs);

    if (g.curLevel > g.startLevel) {
      const double* forcing = l.forcing.at(span.first);
      for (long long n = 0; n < nv; ++n) rhs[n] += forcing[n];
    }
  }
}

}  // namespace vorn
