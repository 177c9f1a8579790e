/*
 * Reads the grid, then prepares coarse levels and dummy nodes region by region.
 */
#include "Routines.h"

namespace vorn {

void initGrid(Global& g) {
  readGrid(g);
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    coarsenGridNodes(reg, g.nLevels);
    copyDummyNodes(reg, g.nLevels);
    transferNodeBuffers(reg, g.nLevels);
  }
  // Runs once, after the loop has handled every owned region.
  exchangeDummyNodes(g);
}

}  // namespace vorn
