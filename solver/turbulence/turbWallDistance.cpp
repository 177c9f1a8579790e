#include "Allocation.h"
#include "Routines.h"
#include "Turbulence.h"
#include "WallCoordinatesFile.h"

namespace vorn {

// Squared wall distances of every cell of every level of the turbulent
// regions, from the wall points of the wall-coordinates file (read afresh on
// every call). After a grid motion the walls of the moving regions are where
// their grid has taken them: their points are the centres of their no-slip
// wall faces on the moved grid, as vnprep takes them from the grid it reads.
void turbWallDistance(Global& g, MovingWalls movingWalls) {
  if (g.turbOn != 0) readWallCoordinates(g);
  if (g.turbOn != 0 && movingWalls == MovingWalls::FromGrid) {
    for (Region& reg : g.regions) {
      if (!isOwned(g, reg) || reg.movingGrid == 0) continue;
      const int n = static_cast<int>(wallFaceCount(reg));
      reg.nWallPoints = n;
      reg.wallPoints.deallocate();
      if (n <= 0) continue;
      allocateOrStop(g, [&] { reg.wallPoints.allocate(1, 3, 1, n); });
      int p = 0;
      forEachWallFaceCentre(reg, [&](const double (&centre)[3]) {
        ++p;
        for (int c = 1; c <= 3; ++c) reg.wallPoints(c, p) = centre[c - 1];
      });
    }
  }

  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg) || reg.flowModel != FLOW_NAVIER_STOKES || reg.turbModel == TURB_NONE) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) turbWallDistanceLevel(g, r, lev);
  }

  for (Region& reg : g.regions)
    if (reg.nWallPoints > 0) reg.wallPoints.deallocate();
}

}  // namespace vorn
