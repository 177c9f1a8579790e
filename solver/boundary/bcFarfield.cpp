#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Farfield patch: dummy layer 1 from the characteristic state of each face,
// deeper layers by linear extrapolation.
void bcFarfield(Global& g, Region& reg, Patch& p, int onStart) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray& sf = bnd::faceVectors(l, p.face);
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](int i, int j, int k, int b, int d) {
    double n[3];
    bnd::outwardNormal(sf, bnd::wallFaceNode(p.face, i, j, k, ns), p.face, n);
    int a1, a2;
    inFaceIndices(p.face, i, j, k, a1, a2);
    const double* bc = p.bcValues.at(bnd::valueColumn(p, a1, a2));
    const FarfieldValues inf{bc[0], bc[1], bc[2], bc[3], bc[4]};
    const InteriorState in = bnd::interiorState(l, b, n);
    if (g.precondOn != 0)
      bcFarfieldStatePrecond(inf, g.precondCoef, g.mInfty, in, l.cv.at(d));
    else
      bcFarfieldState(inf, in, l.cv.at(d));
  });
}

}  // namespace vorn
