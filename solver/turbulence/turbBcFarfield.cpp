#include "Routines.h"
#include "TurbBcUtil.h"
#include "Turbulence.h"

namespace vorn {

// Farfield patch: where the momentum of the boundary cell enters the region
// through its face, the prescribed value; elsewhere (also for a tangential
// momentum) linear extrapolation from inside.
void turbBcFarfield(Region& reg, Patch& p) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray& sf = bnd::faceVectors(l, p.face);
  const double sign = bnd::faceSign(p.face);
  turbbc::fillPatchDummies(reg, p, [&](const bnd::PatchDummy& c) {
    const double* s = sf.at(bnd::wallFaceNode(p.face, c.i, c.j, c.k, ns));
    const double* q = l.cv.at(c.b);
    const bool inflow = (q[1] * s[0] + q[2] * s[1] + q[3] * s[2]) * sign < 0.0;
    l.turbVar(1, c.d) =
        inflow ? turbbc::prescribedValue(l, p, c.i, c.j, c.k, c.b) : turbbc::extrapolated(l.turbVar, 1, c.d, c.step);
  });
}

}  // namespace vorn
