#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ModError.h"

namespace vorn {

// Gradients in the dummy layers behind a connection patch, from the source
// region's cells; rotated as tensors across a rotational-periodic connection.
void copyConnectionGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  RealArray& grad = levelOf(reg, lev).grad;
  const RealArray& sgrad = levelOf(srcReg, lev).grad;
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);

  if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    bnd::forEachConnectionCell(map, reg.dumcells,
                               [&](int d, int src) { bnd::rotateGradient(sgrad.at(src), grad.at(d), c, s); });
  } else {
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      const double* in = sgrad.at(src);
      double* out = grad.at(d);
      for (int m = 0; m < 12; ++m) out[m] = in[m];
    });
  }
}

}  // namespace vorn
