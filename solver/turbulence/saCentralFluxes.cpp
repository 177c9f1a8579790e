#include "TurbFaces.h"
#include "Turbulence.h"

namespace vorn {

// Central flux of nu~ through the interior faces: the mean of the two cells'
// volume fluxes (relative to the moving face) times their values. Walls,
// symmetry planes and singular lines pass none; every other patch adds the
// flux between its boundary cells and their dummy cells.
void saCentralFluxes(Region& reg) {
  Level& l = levelOf(reg, reg.curLevel);
  const auto dv = disc::viewOf(l.dv);
  const auto q = disc::viewOf(l.turbVar);
  const auto rhs = disc::viewOf(l.turbRhs);
  forEachTurbFace(reg, 1, 0, [&](long long r, long long lo, const double* s, double g) {
    const double* uR = dv.at(r);
    const double* uL = dv.at(lo);
    const double f = 0.5 * ((uR[0] * s[0] + uR[1] * s[1] + uR[2] * s[2] - g) * *q.at(r) +
                            (uL[0] * s[0] + uL[1] * s[1] + uL[2] * s[2] - g) * *q.at(lo));
    *rhs.at(r) += f;
    *rhs.at(lo) -= f;
  });

  for (Patch& p : l.patch) {
    if (patchType(p.bcType).closedToTurbFlux) continue;
    saCentralPatchFluxes(reg, p);
  }
}

}  // namespace vorn
