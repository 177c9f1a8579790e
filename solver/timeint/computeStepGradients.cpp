#include "Boundary.h"
#include "Discretisation.h"
#include "TimeInt.h"

namespace vorn {

void computeStepGradients(Global& g) {
  auto viscousOwned = [&](const Region& reg) { return isOwned(g, reg) && reg.flowModel == FLOW_NAVIER_STOKES; };
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!viscousOwned(reg)) continue;
    gradients(g, reg);
    if (g.nProcs > 1) sendGradients(g, r);
  }
  for (int r = 1; r <= g.nRegions; ++r)
    if (viscousOwned(regionOf(g, r))) exchangeGradients(g, r);
  if (g.nProcs > 1) {
    for (int r = 1; r <= g.nRegions; ++r)
      if (viscousOwned(regionOf(g, r))) receiveGradients(g, r);
    for (int r = 1; r <= g.nRegions; ++r)
      if (viscousOwned(regionOf(g, r))) transferBuffers(g, r, 0, 1);
  }
}

}  // namespace vorn
