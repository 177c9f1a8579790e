/*
 * Renews the coarser levels first, so that the dummy-node steps work on current nodes.
 */
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

void refreshRegionNodes(Global& g, Region& reg) {
  coarsenGridNodes(reg, g.nLevels);
  copyDummyNodes(reg, g.nLevels);
  transferNodeBuffers(reg, g.nLevels);
}

}  // namespace vorn
