#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Inflow patch: dummy layer 1 from the inflow state of each face, deeper
// layers by linear extrapolation. Totals for types 1 and 2, the prescribed
// state for types 0 and 2.
void bcInflow(Region& reg, Patch& p, int onStart) {
  const int type = p.bcSwitch(1);
  const bool totals = type == 1 || type == 2;
  const bool state = type == 0 || type == 2;
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](const double* bc, const InteriorState& in, double* q) {
    InflowValues values;
    values.type = type;
    values.p0 = totals ? bc[0] : 0.0;
    values.t0 = totals ? bc[1] : 0.0;
    values.betaH = bc[2];
    values.betaV = bc[3];
    values.dens = state ? bc[4] : 0.0;
    values.absVel = state ? bc[5] : 0.0;
    values.press = state ? bc[6] : 0.0;
    bcInflowState(values, in, q);
  });
}

}  // namespace vorn
