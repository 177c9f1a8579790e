#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Outflow patch: dummy layer 1 from the outflow state of each face, deeper
// layers by linear extrapolation. Types 1 and 2 take the exit pressure.
void bcOutflow(Region& reg, Patch& p, int onStart) {
  const int type = p.bcSwitch(1);
  const bool pressure = type == 1 || type == 2;
  bnd::fillCharacteristicLayers(reg, p, onStart, [&](const double* bc, const InteriorState& in, double* q) {
    bcOutflowState(type, pressure ? bc[0] : 0.0, in, q);
  });
}

}  // namespace vorn
