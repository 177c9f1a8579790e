#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Unpacks the gradients received for the dummy layers behind patch p from
// the source region srcReg on another processor.
void receivePatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& /*sp*/) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int n = reg.dumcells * bnd::patchMessageCells(p);
  const RealArray& buf = p.recvBuf;
  const bool rotate = patchType(p.bcType).periodicity == Periodicity::Rotational;
  const double c = std::cos(p.angle), s = std::sin(p.angle);
  bnd::forEachReceiveCell(p, l, cellStrides(reg, lev), reg.dumcells, [&](int d, int ord) {
    double v[12];
    for (int m = 0; m < 12; ++m) v[m] = buf(m * n + ord);
    double* out = l.grad.at(d);
    if (rotate) {
      bnd::rotateGradient(v, out, c, s);
    } else {
      for (int m = 0; m < 12; ++m) out[m] = v[m];
    }
  });
}

}  // namespace vorn
