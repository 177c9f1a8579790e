#include "Boundary.h"
#include "GridMotion.h"

namespace vorn {

namespace {

// Edges and faces of the region that are still interpolated follow the
// newly matched face.
void interpolEdgesAndFaces(Region& reg) {
  Level& l1 = levelOf(reg, 1);
  interpolEdgeDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld,
                          l1.xyz);
  interpolFaceDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld,
                          l1.xyz);
}

}  // namespace

void matchConnectionDeformation(Global& g) {
  // Twice: a displacement taken over in the first run can spread through the
  // faces and edges of its region to further connections in the second.
  for (int run = 1; run <= 2; ++run) {
    for (Region& reg : g.regions) {
      if (!isMovingRegion(g, reg)) continue;
      Level& l1 = levelOf(reg, 1);
      for (int ip = 1; ip <= reg.nPatches; ++ip) {
        Patch& p = patchOf(l1, ip);
        if (!isMatchedConnection(p.bcType)) continue;
        Region& src = regionOf(g, p.srcRegion);
        if (src.proc == g.myProc) {
          Level& s1 = levelOf(src, 1);
          copyConnectionDeformation(g, reg, src, p, patchOf(s1, p.srcPatch), 0, l1.xyz, s1.xyz);
          interpolEdgesAndFaces(reg);
        } else {
          sendConnectionDeformation(g, reg, src, p, l1.xyz);
        }
      }
    }
    for (Region& reg : g.regions) {
      if (!isMovingRegion(g, reg)) continue;
      Level& l1 = levelOf(reg, 1);
      for (int ip = 1; ip <= reg.nPatches; ++ip) {
        Patch& p = patchOf(l1, ip);
        if (!isMatchedConnection(p.bcType)) continue;
        Region& src = regionOf(g, p.srcRegion);
        if (src.proc == g.myProc) continue;
        receiveConnectionDeformation(g, reg, src, p, 0, l1.xyz);
        interpolEdgesAndFaces(reg);
      }
    }
    for (int r = 1; r <= g.nRegions; ++r)
      if (isMovingRegion(g, regionOf(g, r))) transferBuffers(g, r, 1, 0);
  }
}

}  // namespace vorn
