#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

// Picks the dissipation of the region's scheme: central (finest or coarse
// level) or Roe upwind (first order on coarse levels or with order 1, second
// order on the finest level), each with or without low-Mach preconditioning.
void dissipation(Global& g, Region& reg) { dissipation(g, reg, DissStart{}); }

void dissipation(Global& g, Region& reg, const DissStart& start) {
  const bool finest = reg.curLevel == g.startLevel;
  const bool precond = g.precondOn != 0;
  levelOf(reg, reg.curLevel).faceFluxesHeld = false;  // set again only by roeDissipation2
  if (reg.discr == SCHEME_CENTRAL && (reg.order == ORDER_FIRST || reg.order == ORDER_SECOND) && !precond) {
    if (finest) centralDissipation(g, reg, start);
    else centralDissipationCoarse(g, reg, start);
    return;
  }
  // The other schemes start from diss treated in a sweep of its own.
  if (start.kind != DissStart::Add) {
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    const Box in = cellRange(reg, lev);
    const Strides s = cellStrides(reg, lev);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        double* d = l.diss.at(linearIndex(in.ibeg, j, k, s));
        const long long n = 5LL * (in.iend - in.ibeg + 1);
        for (long long m = 0; m < n; ++m) d[m] = start.kind == DissStart::Clear ? 0.0 : d[m] * start.keep;
      }
  }
  if (reg.discr == SCHEME_CENTRAL) {
    if (reg.order != ORDER_FIRST && reg.order != ORDER_SECOND) return;
    if (finest) centralDissipationPrecond(g, reg);
    else centralDissipationPrecondCoarse(g, reg);
  } else if (reg.discr == SCHEME_UPWIND) {
    if (!finest || reg.order == ORDER_FIRST) {
      if (precond) roeDissipationPrecond1(g, reg);
      else roeDissipation1(g, reg);
    } else if (reg.order == ORDER_SECOND) {
      if (precond) roeDissipationPrecond2(g, reg);
      else roeDissipation2(g, reg);
    }
  }
}

bool dissipationWithFluxes(Global& g, Region& reg, const DissStart& start) {
  if (fusedCentralSweep(g, reg)) {
    levelOf(reg, reg.curLevel).faceFluxesHeld = false;
    centralDissipationFluxes(g, reg, start, reg.curLevel != g.startLevel);
    return true;
  }
  dissipation(g, reg, start);
  return false;
}

}  // namespace vorn
