#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ModError.h"

namespace vorn {

// Dummy layers behind a connection patch take the values of the set in the
// source region's cells behind the source patch; a rotational-periodic
// connection turns the momentum about the x axis by the patch's angle. What
// follows from the values of the layers is formed in one pass.
void copyConnectionCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  const Level& l = levelOf(reg, lev);
  const Level& sl = levelOf(srcReg, lev);
  const int nv = set.components(l);
  if (nv != set.components(sl)) errorStop(g, ERR_TURB_EQUATIONS_DIFFER);
  RealArray& q = levelOf(reg, lev).*set.values;
  const RealArray& sq = sl.*set.values;
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);

  if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    bnd::forEachConnectionCell(map, reg.dumcells,
                               [&](int d, int src) { turnValues(set, sq.at(src), q.at(d), nv, c, s); });
  } else {
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      const double* in = sq.at(src);
      double* out = q.at(d);
      for (int m = 0; m < nv; ++m) out[m] = in[m];
    });
  }
  refreshBox(reg, set, layersBehind(map.box, map.step, 1, reg.dumcells), onStart);
}

}  // namespace vorn
