#include <cmath>

#include "ExchangeUtil.h"
#include "ModError.h"
#include "TurbExchange.h"
#include "Turbulence.h"

namespace vorn {

// Unpacks the turbulence gradients received for the dummy layers behind
// patch p from the source region srcReg on another processor, rotated across
// a rotational-periodic connection as on one processor.
void turbReceivePatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ng = l.nTurbGrad;
  const int n = reg.dumcells * bnd::patchMessageCells(p);
  const RealArray& buf = p.turbRecvBuf;
  const bool rotate = patchType(p.bcType).periodicity == Periodicity::Rotational;
  const double c = std::cos(p.angle), s = std::sin(p.angle);
  bnd::forEachReceiveCell(p, l, cellStrides(reg, lev), reg.dumcells, [&](int d, int ord) {
    double* out = l.turbGrad.at(d);
    for (int v = 0; v < ng; ++v) out[v] = buf(v * n + ord);
    if (rotate) turbRotateGradients(out, out, ng, c, s);
  });
}

}  // namespace vorn
