#include "Geometry.h"
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

namespace {

// A region at rest whose dummy nodes behind a connection are nodes of a
// moving region: the exchange after the motion has moved them.
bool followsMovingNeighbour(const Global& g, const Region& reg) {
  if (!isOwned(g, reg) || reg.movingGrid != 0) return false;
  const Level& l1 = levelOf(reg, 1);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& patch = patchOf(l1, p);
    if (isMatchedConnection(patch.bcType) && isMovingRegion(g, regionOf(g, patch.srcRegion))) return true;
  }
  return false;
}

}  // namespace

// Everything that depends on nodes that moved: the geometry of the moving
// regions and of the regions at rest whose dummy nodes follow a moving
// neighbour, the collapsed direction of singular-line patches, the grid
// fluxes of the moving regions and the wall distances to the moved walls.
void updateMovedGeometry(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    const bool moving = isMovingRegion(g, reg);
    if (!moving && !followsMovingNeighbour(g, reg)) continue;
    computeFaceVectors(reg, g.nLevels);
    computeVolumes(reg, g.nLevels);
    computeCellCentres(reg, g.nLevels);
    checkMetrics(g, r);
    singularPatchDirection(reg, g.nLevels);
    if (moving) computeGridFluxes(reg, g.nLevels, g.deltaT);
  }
  if (g.turbOn != 0) turbWallDistance(g, MovingWalls::FromGrid);
}

}  // namespace vorn
