#include "ModError.h"
#include "Turbulence.h"

namespace vorn {

// Packs the turbulence gradients that connected regions on other processors
// need.
void turbSendGradients(Global& g, int r) {
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, reg.curLevel);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (!isConnection(p.bcType)) continue;
    Region& src = regionOf(g, p.srcRegion);
    if (src.proc == g.myProc) continue;
    if (p.bcType == BC_CONNECT40 || p.bcType == BC_CONNECT50) errorStop(g, ERR_BC_NOT_IMPLEMENTED);
    turbSendPatchGradients(g, reg, src, p);
  }
}

}  // namespace vorn
