/*
 * Reports an error if a patch of an owned region copies from an inactive source region; only after
 * all these checks does transferBuffers run for owned regions.
 */
#include "ModError.h"
#include "Boundary.h"
#include "NodeExchange.h"

namespace vorn {

void checkSourceRegions(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (const Patch& p : levelOf(reg, 1).patch)
      if (patchType(p.bcType).copiesSource && regionOf(g, p.srcRegion).active == 0)
        errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  }
  for (int r = 1; r <= g.nRegions; ++r)
    if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 1, 0);
}

}  // namespace vorn
