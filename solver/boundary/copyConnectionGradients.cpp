#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ModError.h"

namespace vorn {

// Gradients of the set in the dummy layers behind a connection patch, from
// the source region's cells; turned across a rotational-periodic connection,
// so that the fluxes across the patch see the gradients of the turned dummy
// state.
void copyConnectionGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  RealArray& grad = levelOf(reg, lev).*set.gradients;
  const RealArray& sgrad = levelOf(srcReg, lev).*set.gradients;
  const int ng = set.gradientComponents(l);
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);

  if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    bnd::forEachConnectionCell(map, reg.dumcells,
                               [&](int d, int src) { turnGradients(set, sgrad.at(src), grad.at(d), ng, c, s); });
  } else {
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      const double* in = sgrad.at(src);
      double* out = grad.at(d);
      for (int m = 0; m < ng; ++m) out[m] = in[m];
    });
  }
}

}  // namespace vorn
