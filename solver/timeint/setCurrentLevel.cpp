/*
 * Keeps the global level and every region's level equal, owned or not.
 */
#include "Multigrid.h"

namespace vorn {

void setCurrentLevel(Global& g, int lev) {
  g.curLevel = lev;
  for (Region& reg : g.regions) reg.curLevel = lev;
}

}  // namespace vorn
