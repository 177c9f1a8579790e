#include "Turbulence.h"

namespace vorn {

// Unpacks the turbulence gradients received for connections to other
// processors (types 40 and 50 like the others).
void turbReceiveGradients(Global& g, int r) {
  if (g.nProcs <= 1) return;
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, reg.curLevel);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (!isConnection(p.bcType)) continue;
    Region& src = regionOf(g, p.srcRegion);
    if (src.proc != g.myProc) turbReceivePatchGradients(g, reg, src, p);
  }
}

}  // namespace vorn
