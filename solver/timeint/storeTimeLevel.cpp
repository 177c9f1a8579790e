/*
 * Copies the state cv of each owned region's current level into one of its stored time levels.
 */
#include <algorithm>

#include "Multigrid.h"

namespace vorn {

void storeTimeLevel(Global& g, int index) {
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    // Any index other than 0 or 1 selects cvnm2.
    RealArray& dst = index == 0 ? l.cvn : (index == 1 ? l.cvnm1 : l.cvnm2);
    const LevelCells span = levelCellSpan(reg, lev);
    const long long nv = 5LL * (span.last - span.first + 1);
    std::copy(l.cv.at(span.first), l.cv.at(span.first) + nv, dst.at(span.first));
  }
}

}  // namespace vorn
