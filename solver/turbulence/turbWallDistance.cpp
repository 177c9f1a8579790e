#include "Routines.h"
#include "Turbulence.h"
#include "WallCoordinatesFile.h"

namespace vorn {

// Squared wall distances of every cell of every level of the turbulent
// regions, from the wall points of the wall-coordinates file (read afresh on
// every call, so that a moved grid is measured against the same points).
void turbWallDistance(Global& g) {
  if (g.turbOn != 0) readWallCoordinates(g);

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg) || reg.flowModel != 1 || reg.turbModel == 1) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) turbWallDistanceLevel(g, r, lev);
  }

  for (Region& reg : g.regions)
    if (reg.nWallPoints > 0) reg.wallPoints.deallocate();
}

}  // namespace vorn
