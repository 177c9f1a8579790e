#include <cmath>

#include "Boundary.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Unpacks the gradients of the set received for the dummy layers behind
// patch p from the source region srcReg on another processor, turned across
// a rotational-periodic connection as on one processor.
void receivePatchGradients(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& /*sp*/, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ng = set.gradientComponents(l);
  const bool rotate = patchType(p.bcType).periodicity == Periodicity::Rotational;
  const double c = std::cos(p.angle), s = std::sin(p.angle);
  bnd::unpackPatch(l, cellStrides(reg, lev), p, reg.dumcells, p.*set.recvBuf, ng, l.*set.gradients, [&](double* q) {
    if (rotate) turnGradients(set, q, q, ng, c, s);
  });
}

}  // namespace vorn
