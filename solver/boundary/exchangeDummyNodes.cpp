/*
 * Fills the level 1 dummy nodes of the owned regions behind patches that copy a source region,
 * then calls coarsenDummyNodes for each such patch. The first sweep copies from sources on this
 * processor and sends for the others, the second receives, and the last calls transferBuffers with
 * the node switch set.
 */
#include "Boundary.h"
#include "NodeExchange.h"
#include "Routines.h"

namespace vorn {

void exchangeDummyNodes(Global& g) {
  checkSourceRegions(g);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!patchType(patch.bcType).copiesSource) continue;
      Region& src = regionOf(g, patch.srcRegion);
      if (src.proc == g.myProc) {
        copyConnectionNodes(g, reg, src, patch, patchOf(levelOf(src, 1), patch.srcPatch));
        coarsenDummyNodes(reg, g.nLevels, p);
      } else {
        sendPatchNodes(g, reg, src, patch);
      }
    }
  }
  // A separate sweep, so that the sends of all owned regions come before the first receive.
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!patchType(patch.bcType).copiesSource) continue;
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
