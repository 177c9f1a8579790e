#include "Boundary.h"
#include "GridMotion.h"

namespace vorn {

namespace {

// Edges and faces of the region that are still interpolated follow the
// newly matched face.
void interpolEdgesAndFaces(Region& reg) {
  Level& l1 = levelOf(reg, 1);
  interpolEdgeDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld, l1.xyz);
  interpolFaceDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld, l1.xyz);
}

}  // namespace

void matchConnectionPass(Global& g, int mode) {
  // Pass 1 matches the sources on this processor and packs the others; pass
  // 2 unpacks the others.
  for (int pass = 1; pass <= 2; ++pass)
    for (Region& reg : g.regions) {
      if (!isMovingRegion(g, reg)) continue;
      Level& l1 = levelOf(reg, 1);
      for (int ip = 1; ip <= reg.nPatches; ++ip) {
        Patch& p = patchOf(l1, ip);
        if (!isMatchedConnection(p.bcType)) continue;
        Region& src = regionOf(g, p.srcRegion);
        const bool local = src.proc == g.myProc;
        if (pass == 1) {
          if (!local) {
            sendConnectionDeformation(g, reg, src, p, l1.xyz);
            continue;
          }
          Level& s1 = levelOf(src, 1);
          copyConnectionDeformation(g, reg, src, p, patchOf(s1, p.srcPatch), mode, l1.xyz, s1.xyz);
        } else {
          if (local) continue;
          receiveConnectionDeformation(g, reg, src, p, mode, l1.xyz);
        }
        if (mode == 0) interpolEdgesAndFaces(reg);
      }
    }
  for (int r = 1; r <= g.nRegions; ++r)
    if (isMovingRegion(g, regionOf(g, r))) transferBuffers(g, r, 1, 0);
}

}  // namespace vorn
