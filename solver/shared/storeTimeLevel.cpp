/*
 * Copies the current iterate, dummy cells included, into one chosen time level of each owned
 * region.
 */
#include <algorithm>

#include "IndexHelpers.h"
#include "VariableSet.h"

namespace vorn {

void storeTimeLevel(Global& g, const VariableSet& set, int index) {
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const int lev = reg.curLevel;
    Level& l = levelOf(reg, lev);
    const int n = set.components(l);
    // A region without a turbulence model has no components to copy.
    if (n == 0) continue;
    RealArray& dst = l.*(index == 0 ? set.levelN : (index == 1 ? set.levelNm1 : set.levelNm2));
    const RealArray& src = l.*set.values;
    const LevelCells span = levelCellSpan(reg, lev);
    // Cells times components is formed in 64 bits, so that a large level cannot overflow int.
    const long long nv = static_cast<long long>(n) * (span.last - span.first + 1);
    std::copy(src.at(span.first), src.at(span.first) + nv, dst.at(span.first));
  }
}

}  // namespace vorn
