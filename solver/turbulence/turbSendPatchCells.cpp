#include "ModError.h"
#include "TurbExchange.h"
#include "Turbulence.h"

namespace vorn {

// Packs the turbulence variables of the cell layers behind patch p that the
// partner region srcReg on another processor needs for its dummy layers.
void turbSendPatchCells(Global& g, Region& reg, Region& srcReg, Patch& p) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  if (l.nTurbEq != levelOf(srcReg, lev).nTurbEq) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
  turbPackPatch(l, cellStrides(reg, lev), p, srcReg.dumcells, l.turbVar, l.nTurbEq, p.turbSendBuf);
}

}  // namespace vorn
