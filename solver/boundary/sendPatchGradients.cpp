#include "Boundary.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Packs the gradients of the cell layers behind patch p for the partner
// region srcReg on another processor (values unrotated).
void sendPatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const int n = srcReg.dumcells * bnd::patchMessageCells(p);
  RealArray& buf = p.sendBuf;
  bnd::forEachSendCell(p, l, cellStrides(reg, lev), srcReg.dumcells, [&](int c, int s) {
    const double* v = l.grad.at(c);
    for (int m = 0; m < 12; ++m) buf(m * n + s) = v[m];
  });
}

}  // namespace vorn
