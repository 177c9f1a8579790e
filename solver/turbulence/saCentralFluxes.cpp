#include "FaceLoops.h"
#include "Turbulence.h"

namespace vorn {

// Central flux of nu~ through the interior faces: the mean of the two cells'
// volume fluxes (relative to the moving face) times their values. Walls,
// symmetry planes and singular lines pass none; every other patch adds the
// flux between its boundary cells and their dummy cells.
void saCentralFluxes(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box in = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto dv = disc::viewOf(l.dv);
  const auto q = disc::viewOf(l.turbVar);
  const auto rhs = disc::viewOf(l.turbRhs);
  const RealArray* faceVectors[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speeds[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const long long flag = l.gridSpeedFlag;

  for (int dir = 0; dir < 3; ++dir) {
    const long long st = disc::dirStride(cs, dir);
    const auto sv = disc::viewOf(*faceVectors[dir]);
    const auto gs = disc::viewOf(*speeds[dir]);
    disc::forEachFace(in, dir, 1, 0, cs, ns, [&](long long c, long long n) {
      const double* s = sv.at(n);
      const double g = *gs.at(flag * n);
      const double* uR = dv.at(c);
      const double* uL = dv.at(c - st);
      const double f = 0.5 * ((uR[0] * s[0] + uR[1] * s[1] + uR[2] * s[2] - g) * *q.at(c) +
                              (uL[0] * s[0] + uL[1] * s[1] + uL[2] * s[2] - g) * *q.at(c - st));
      *rhs.at(c) += f;
      *rhs.at(c - st) -= f;
    });
  }

  for (Patch& p : l.patch) {
    const int t = p.bcType;
    if (t == BC_SLIPW || t == BC_NOSLIP || t == BC_SYMMETRY || t == BC_SINGULAR) continue;
    saCentralPatchFluxes(reg, p);
  }
}

}  // namespace vorn
