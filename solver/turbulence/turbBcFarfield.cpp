#include "Routines.h"
#include "TurbBcUtil.h"
#include "Turbulence.h"

namespace vorn {

// Farfield patch: the prescribed value where the flow enters through the
// face, linear extrapolation from inside where it leaves, and where it runs
// along the face (a subsonic free stream, |qn| below 0.005 of the speed of
// sound) their blend with the weights of the flow's dummy state
// (farfieldExtrapolatedShare), so that the value turns without a jump.
void turbBcFarfield(Region& reg, Patch& p) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray& sf = bnd::faceVectors(l, p.face);
  turbbc::fillPatchDummies(reg, p, [&](const bnd::PatchDummy& c) {
    const double* s = sf.at(bnd::wallFaceNode(p.face, c.i, c.j, c.k, ns));
    const double w = turbbc::farfieldExtrapolatedShare(l, p, c.i, c.j, c.k, c.b, s);
    double value;
    if (w == 0.0) {
      value = turbbc::prescribedValue(l, p, c.i, c.j, c.k, c.b);
    } else if (w == 1.0) {
      value = turbbc::extrapolated(l.turbVar, 1, c.d, c.step);
    } else {
      value = w * turbbc::extrapolated(l.turbVar, 1, c.d, c.step) +
              (1.0 - w) * turbbc::prescribedValue(l, p, c.i, c.j, c.k, c.b);
    }
    l.turbVar(1, c.d) = value;
  });
}

}  // namespace vorn
