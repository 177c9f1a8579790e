#include "BoundaryUtil.h"
#include "ModError.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Dummy layers behind a connection take the turbulence values of the source
// region's cells behind the source patch; the values are scalars, so periodic
// and rotational-periodic connections copy them unchanged.
void turbCopyConnectionCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Level& sl = levelOf(srcReg, lev);
  if (l.nTurbEq != sl.nTurbEq) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);
  bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
    for (int m = 1; m <= l.nTurbEq; ++m) l.turbVar(m, d) = sl.turbVar(m, src);
    turbEddyViscosity(reg, d, d);
  });
}

}  // namespace vorn
