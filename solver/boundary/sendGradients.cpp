#include "Boundary.h"
#include "ConnectionLoop.h"
#include "ModError.h"

namespace vorn {

// Packs the gradients of the set that connected regions on other processors
// need.
void sendGradients(Global& g, int r, const VariableSet& set) {
  Region& reg = regionOf(g, r);
  forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
    if (p.bcType == BC_CONNECT40 || p.bcType == BC_CONNECT50) errorStop(g, ERR_BC_NOT_IMPLEMENTED);
    sendPatchGradients(g, reg, src, p, set);
  });
}

}  // namespace vorn
