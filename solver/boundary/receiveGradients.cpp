#include "Boundary.h"

namespace vorn {

// Unpacks the gradients received for connections to other processors.
void receiveGradients(Global& g, int r) {
  if (g.nProcs <= 1) return;
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (!isConnection(p.bcType)) continue;
    Region& src = regionOf(g, p.srcRegion);
    if (src.proc == g.myProc) continue;
    receivePatchGradients(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch));
  }
}

}  // namespace vorn
