#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>

#include "CaseInput.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "StartUp.h"

namespace vorn {

namespace {

// Largest side of the box that holds the nodes of the finest grid of the
// owned regions.
double domainExtent(const Global& g) {
  constexpr double big = std::numeric_limits<double>::max();
  double lo[3] = {big, big, big}, hi[3] = {-big, -big, -big};
  for (const Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const Level& l = levelOf(reg, 1);
    const Box b = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const double* x = l.xyz.at(linearIndex(i, j, k, s));
          for (int d = 0; d < 3; ++d) {
            lo[d] = std::min(lo[d], x[d]);
            hi[d] = std::max(hi[d], x[d]);
          }
        }
  }
  return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 0.0});
}

}  // namespace

// In dual time stepping the physical-time term 1.5 V / dt damps every mode of
// the inner iterations at the rate 1.5 / dt, except the pressure mode, which
// preconditioning slows by (Ur / c)^2. The pressure must then leave the
// domain as waves at about Ur: the longest one, half a wave over the
// domain's extent L, does so within a step when Ur >= L / (pi dt). Below
// that bound the inner iterations stall; above it they only take smaller
// pseudo-time steps. The bound is capped at the speed of sound where the
// preconditioning parameter is formed, so short steps give no
// preconditioning: a bound at or above the reference speed of sound makes the
// run the plain one at a higher cost, which a WARNING says.
void setPrecondBound(Global& g) {
  g.precondUrMin2 = 0.0;
  if (g.precondOn != 1 || g.flowType == FLOW_STEADY || g.solverType != SOLVER_DUAL_TIME || !(g.timeStep > 0.0))
    return;
  const double ur = domainExtent(g) / (std::numbers::pi * g.timeStep);
  g.precondUrMin2 = ur * ur;
  if (g.myProc != 0) return;
  if (g.verbLevel == VERBOSITY_LISTING) printPrecondBound(ur);
  const double c = std::sqrt(g.gamma * g.press / g.dens);
  if (g.verbLevel != VERBOSITY_QUIET && ur >= c)
    std::fputs(("WARNING - preconditioning has no effect: the lower bound of its reference speed in dual time "
                "stepping, the grid's extent / (pi TIMESTEP) =" +
                formatField("(1PE12.5)", {ur}) + " m/s, is not below the reference speed of sound" +
                formatField("(1PE12.5)", {c}) +
                " m/s; the run is the plain one at a higher cost, and PRECONDON 0 gives the same answer\n")
                   .c_str(),
               stdout);
  std::fflush(stdout);
}

}  // namespace vorn
