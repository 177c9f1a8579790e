#include <cmath>

#include "BoundaryUtil.h"
#include "ModError.h"
#include "TurbExchange.h"
#include "Turbulence.h"

namespace vorn {

// Turbulence gradients in the dummy layers behind a connection patch, from
// the source region's cells; across a rotational-periodic connection each
// equation's gradient is rotated like the flow's gradients, so that the
// diffusion across the patch sees the gradient of the rotated dummy state.
void turbCopyConnectionGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& sp) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& grad = l.turbGrad;
  const RealArray& sgrad = levelOf(srcReg, lev).turbGrad;
  const int ng = l.nTurbGrad;
  const bnd::ConnectionMap map = bnd::connectionMap(reg, srcReg, p, sp, lev);

  if (patchType(p.bcType).periodicity == Periodicity::Rotational) {
    const double c = std::cos(p.angle), s = std::sin(p.angle);
    bnd::forEachConnectionCell(map, reg.dumcells,
                               [&](int d, int src) { turbRotateGradients(sgrad.at(src), grad.at(d), ng, c, s); });
  } else {
    bnd::forEachConnectionCell(map, reg.dumcells, [&](int d, int src) {
      const double* in = sgrad.at(src);
      double* out = grad.at(d);
      for (int m = 0; m < ng; ++m) out[m] = in[m];
    });
  }
}

}  // namespace vorn
