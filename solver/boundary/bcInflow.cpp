#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Inflow patch: dummy layer 1 from the inflow state of each face, deeper
// layers by linear extrapolation.
void bcInflow(Region& reg, Patch& p, int onStart) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray& sf = bnd::faceVectors(l, p.face);
  const int type = p.bcSwitch(1);
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](int i, int j, int k, int b, int d) {
    double n[3];
    bnd::outwardNormal(sf, bnd::wallFaceNode(p.face, i, j, k, ns), p.face, n);
    int a1, a2;
    inFaceIndices(p.face, i, j, k, a1, a2);
    const double* bc = p.bcValues.at(bnd::valueColumn(p, a1, a2));
    const bool totals = type == 1 || type == 2;
    const bool state = type == 0 || type == 2;
    InflowValues values;
    values.type = type;
    values.p0 = totals ? bc[0] : 0.0;
    values.t0 = totals ? bc[1] : 0.0;
    values.betaH = bc[2];
    values.betaV = bc[3];
    values.dens = state ? bc[4] : 0.0;
    values.absVel = state ? bc[5] : 0.0;
    values.press = state ? bc[6] : 0.0;
    bcInflowState(values, bnd::interiorState(l, b, n), l.cv.at(d));
  });
}

}  // namespace vorn
