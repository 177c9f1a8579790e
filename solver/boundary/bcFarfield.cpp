#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Farfield patch: dummy layer 1 from the characteristic state of each face,
// deeper layers by linear extrapolation.
void bcFarfield(Global& g, Region& reg, Patch& p, int onStart) {
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](const double* bc, const InteriorState& in, double* q) {
    const FarfieldValues inf{bc[0], bc[1], bc[2], bc[3], bc[4]};
    if (g.precondOn != 0)
      bcFarfieldStatePrecond(inf, g.precondCoef, g.mInfty, in, q);
    else
      bcFarfieldState(inf, in, q);
  });
}

}  // namespace vorn
