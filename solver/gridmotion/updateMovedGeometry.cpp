#include "Geometry.h"
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

void updateMovedGeometry(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isMovingRegion(g, reg)) continue;
    computeFaceVectors(reg, g.nLevels);
    computeVolumes(reg, g.nLevels);
    computeCellCentres(reg, g.nLevels);
    checkMetrics(g, r);
    computeGridFluxes(reg, g.nLevels, g.deltaT);
  }
  if (g.turbOn != 0) turbWallDistance(g);
}

}  // namespace vorn
