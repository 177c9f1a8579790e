#include "Boundary.h"
#include "NodeExchange.h"
#include "Routines.h"

namespace vorn {

namespace {

bool nodeConnection(int bcType) { return bcType == BC_CONNECT || bcType == BC_PERIODIC || bcType == BC_ROTPERIODIC; }

}  // namespace

void exchangeDummyNodes(Global& g) {
  checkSourceRegions(g);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!nodeConnection(patch.bcType)) continue;
      Region& src = regionOf(g, patch.srcRegion);
      if (src.proc == g.myProc) {
        copyConnectionNodes(g, reg, src, patch, patchOf(levelOf(src, 1), patch.srcPatch));
        coarsenDummyNodes(reg, g.nLevels, p);
      } else {
        sendPatchNodes(g, reg, src, patch);
      }
    }
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!nodeConnection(patch.bcType)) continue;
      Region& src = regionOf(g, patch.srcRegion);
      if (src.proc == g.myProc) continue;
      receivePatchNodes(g, reg, src, patch);
      coarsenDummyNodes(reg, g.nLevels, p);
    }
  }
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 1, 0);
}

}  // namespace vorn
