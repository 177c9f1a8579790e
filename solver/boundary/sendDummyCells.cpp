#include "Boundary.h"

namespace vorn {

// Packs what regions on other processors need from region r: its edge and
// corner source cells, then the cell layers behind its connection patches.
void sendDummyCells(Global& g, int r) {
  sendEdgeCornerCells(g, r);
  Region& reg = regionOf(g, r);
  Level& l = levelOf(reg, reg.curLevel);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (!isConnection(p.bcType)) continue;
    Region& src = regionOf(g, p.srcRegion);
    if (src.proc == g.myProc) continue;
    if (p.bcType == BC_CONNECT40)
      sendConnect40(g);
    else if (p.bcType == BC_CONNECT50)
      sendConnect50(g);
    else
      sendPatchCells(g, reg, src, p);
  }
}

}  // namespace vorn
