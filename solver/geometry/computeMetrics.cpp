/*
 * Rebuilds the metrics of the owned regions in order of dependency: volumes need the face vectors,
 * and the checks read both.
 */
#include "Geometry.h"
#include "Routines.h"

namespace vorn {

void computeMetrics(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    computeFaceVectors(reg, g.nLevels);
    computeVolumes(reg, g.nLevels);
    computeCellCentres(reg, g.nLevels);
    checkMetrics(g, r);
    checkPatchNormals(g, r);
    singularPatchDirection(reg, g.nLevels);
  }
  if (g.turbOn != 0) turbWallDistance(g);
}

}  // namespace vorn
