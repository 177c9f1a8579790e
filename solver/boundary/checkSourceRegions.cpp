#include "ModError.h"
#include "Boundary.h"
#include "NodeExchange.h"

namespace vorn {

namespace {

bool nodeConnection(int bcType) { return bcType == BC_CONNECT || bcType == BC_PERIODIC || bcType == BC_ROTPERIODIC; }

}  // namespace

void checkSourceRegions(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (const Patch& p : levelOf(reg, 1).patch)
      if (nodeConnection(p.bcType) && regionOf(g, p.srcRegion).active == 0)
        errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  }
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 1, 0);
}

}  // namespace vorn
