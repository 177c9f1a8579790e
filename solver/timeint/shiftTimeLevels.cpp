/*
 * Moves the stored states back one time step, dummy cells included.
 */
#include <algorithm>

#include "Multigrid.h"

namespace vorn {

void shiftTimeLevels(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const LevelCells span = levelCellSpan(reg, lev);
  const long long nv = 5LL * (span.last - span.first + 1);
  const int f = span.first;
  // Oldest first: copying cv into cvn earlier would overwrite the state cvnm1 still needs.
  std::copy(l.cvnm1.at(f), l.cvnm1.at(f) + nv, l.cvnm2.at(f));
  std::copy(l.cvn.at(f), l.cvn.at(f) + nv, l.cvnm1.at(f));
  std::copy(l.cv.at(f), l.cv.at(f) + nv, l.cvn.at(f));
}

}  // namespace vorn
