#include "Boundary.h"
#include "ConnectionLoop.h"
#include "Turbulence.h"

namespace vorn {

// Packs the turbulence variables that regions on other processors need from
// region r: its edge and corner source cells, then the cell layers behind its
// connection patches.
void turbSendDummyCells(Global& g, int r) {
  turbSendEdgeCornerCells(g, r);
  Region& reg = regionOf(g, r);
  forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
    if (p.bcType == BC_CONNECT40)
      sendConnect40(g);
    else if (p.bcType == BC_CONNECT50)
      sendConnect50(g);
    else
      turbSendPatchCells(g, reg, src, p);
  });
}

}  // namespace vorn
