#include <cstring>

#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Farfield patch: dummy layer 1 from the characteristic state of each face,
// deeper layers by linear extrapolation. The faces of a patch mostly share
// their free-stream values and gas: the free stream of the previous face is
// taken again while these are the same, bit for bit.
void bcFarfield(Global& g, Region& reg, Patch& p, int onStart) {
  double key[7] = {};
  bool formed = false;
  FreeStream fs;
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](const double* bc, const InteriorState& in, double* q) {
    const FarfieldValues inf{bc[0], bc[1], bc[2], bc[3], bc[4]};
    const double now[7] = {bc[0], bc[1], bc[2], bc[3], bc[4], in.cp, in.molarMass};
    if (!formed || std::memcmp(now, key, sizeof key) != 0) {
      fs = farfieldFreeStream(inf, in.cp, in.molarMass);
      std::memcpy(key, now, sizeof key);
      formed = true;
    }
    if (g.precondOn != 0)
      bcFarfieldStatePrecond(inf, fs, g.precondCoef, g.mInfty, g.precondUrMin2, in, q);
    else
      bcFarfieldState(inf, fs, in, q);
  });
}

}  // namespace vorn
