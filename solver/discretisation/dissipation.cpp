#include "Discretisation.h"

namespace vorn {

// Picks the dissipation of the region's scheme: central (finest or coarse
// level) or Roe upwind (first order on coarse levels or with order 1, second
// order on the finest level), each with or without low-Mach preconditioning.
void dissipation(Global& g, Region& reg) {
  const bool finest = reg.curLevel == g.startLevel;
  const bool precond = g.precondOn != 0;
  if (reg.discr == 0) {
    if (reg.order != 1 && reg.order != 2) return;
    if (finest) {
      if (precond) centralDissipationPrecond(g, reg);
      else centralDissipation(g, reg);
    } else {
      if (precond) centralDissipationPrecondCoarse(g, reg);
      else centralDissipationCoarse(g, reg);
    }
  } else if (reg.discr == 1) {
    if (!finest || reg.order == 1) {
      if (precond) roeDissipationPrecond1(g, reg);
      else roeDissipation1(g, reg);
    } else if (reg.order == 2) {
      if (precond) roeDissipationPrecond2(g, reg);
      else roeDissipation2(g, reg);
    }
  }
}

}  // namespace vorn
