#include "ExchangeUtil.h"
#include "ModError.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Unpacks the turbulence variables received for the dummy layers behind
// patch p from the source region srcReg on another processor; each cell then
// gets its eddy viscosity.
void turbReceivePatchCells(Global& g, Region& reg, Region& srcReg, Patch& p) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ne = l.nTurbEq;
  const int n = reg.dumcells * bnd::patchMessageCells(p);
  const RealArray& buf = p.turbRecvBuf;
  bnd::forEachReceiveCell(p, l, cellStrides(reg, lev), reg.dumcells, [&](int d, int ord) {
    for (int v = 1; v <= ne; ++v) l.turbVar(v, d) = buf((v - 1) * n + ord);
    turbEddyViscosity(reg, d, d);
  });
}

}  // namespace vorn
