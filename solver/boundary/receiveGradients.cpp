#include "Boundary.h"
#include "ConnectionLoop.h"

namespace vorn {

// Unpacks the gradients of the set received for connections to other
// processors.
void receiveGradients(Global& g, int r, const VariableSet& set) {
  if (g.nProcs <= 1) return;
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
    receivePatchGradients(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch), set);
  });
}

}  // namespace vorn
