#include "Boundary.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Packs the values of the set in the cell layers behind patch p that the
// partner region srcReg on another processor needs for its dummy layers
// (values unrotated).
void sendPatchCells(Global& g, Region& reg, Region& srcReg, Patch& p, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const int nv = set.components(l);
  if (nv != set.components(levelOf(srcReg, lev))) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
  bnd::packPatch(l, cellStrides(reg, lev), p, srcReg.dumcells, l.*set.values, nv, p.*set.sendBuf);
}

}  // namespace vorn
