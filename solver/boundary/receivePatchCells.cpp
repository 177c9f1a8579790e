#include <cmath>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ExchangeUtil.h"
#include "ModError.h"

namespace vorn {

// Unpacks the values of the set received for the dummy layers behind patch p
// from the source region srcReg on another processor, turned across a
// rotational-periodic connection, then what follows from them in one pass.
void receivePatchCells(Global& g, Region& reg, Region& srcReg, Patch& p, Patch& /*sp*/, const VariableSet& set) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);
  const int nv = set.components(l);
  const bool rotate = patchType(p.bcType).periodicity == Periodicity::Rotational;
  const double c = std::cos(p.angle), s = std::sin(p.angle);
  bnd::unpackPatch(l, cellStrides(reg, lev), p, reg.dumcells, p.*set.recvBuf, nv, l.*set.values, [&](double* q) {
    if (rotate) turnValues(set, q, q, nv, c, s);
  });
  refreshBox(reg, set, layersBehind(patchCellRange(reg, p, lev), faceStep(p), 1, reg.dumcells), onStart);
}

}  // namespace vorn
