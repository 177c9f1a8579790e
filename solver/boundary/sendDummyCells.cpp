#include "Boundary.h"
#include "ConnectionLoop.h"

namespace vorn {

// Packs the values of the set that regions on other processors need from
// region r: its edge and corner source cells, then the cell layers behind
// its connection patches.
void sendDummyCells(Global& g, int r, const VariableSet& set) {
  sendEdgeCornerCells(g, r, set);
  Region& reg = regionOf(g, r);
  forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
    if (p.bcType == BC_CONNECT40)
      sendConnect40(g);
    else if (p.bcType == BC_CONNECT50)
      sendConnect50(g);
    else
      sendPatchCells(g, reg, src, p, set);
  });
}

}  // namespace vorn
