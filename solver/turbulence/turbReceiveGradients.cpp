#include "ConnectionLoop.h"
#include "Turbulence.h"

namespace vorn {

// Unpacks the turbulence gradients received for connections to other
// processors (types 40 and 50 like the others).
void turbReceiveGradients(Global& g, int r) {
  if (g.nProcs <= 1) return;
  Region& reg = regionOf(g, r);
  forEachConnection(g, reg, SourceOn::OtherProc,
                    [&](Patch& p, Region& src) { turbReceivePatchGradients(g, reg, src, p); });
}

}  // namespace vorn
