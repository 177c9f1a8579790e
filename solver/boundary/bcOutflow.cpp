#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Outflow patch: dummy layer 1 from the outflow state of each face, deeper
// layers by linear extrapolation.
void bcOutflow(Region& reg, Patch& p, int onStart) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray& sf = bnd::faceVectors(l, p.face);
  const int type = p.bcSwitch(1);
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](int i, int j, int k, int b, int d) {
    double n[3];
    bnd::outwardNormal(sf, bnd::wallFaceNode(p.face, i, j, k, ns), p.face, n);
    double pe = 0.0;
    if (type == 1 || type == 2) {
      int a1, a2;
      inFaceIndices(p.face, i, j, k, a1, a2);
      pe = p.bcValues(1, bnd::valueColumn(p, a1, a2));
    }
    bcOutflowState(type, pe, bnd::interiorState(l, b, n), l.cv.at(d));
  });
}

}  // namespace vorn
