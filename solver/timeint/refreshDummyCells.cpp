/*
 * Refreshes dummy cells in separate passes over the owned regions: boundary conditions,
 * completion, then buffer transfer between processes. Each pass ends before the next begins.
 * External boundary values are fetched in the first and sent in the second.
 */
#include "Boundary.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void refreshDummyCells(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    boundaryConditions(g, r);
    if (reg.external != 0) getBoundaryValues(reg, 1, 0);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    completeDummyCells(g, r);
    if (reg.external != 0) sendBoundaryValues(reg, 1, 0);
  }
  if (g.nProcs > 1)
    for (int r = 1; r <= g.nRegions; ++r)
      if (isOwned(g, regionOf(g, r))) transferBuffers(g, r, 0, 0);
}

}  // namespace vorn
