/*
 * Ages the stored time levels by one step, so that the current iterate becomes level n; an empty
 * set is left alone.
 */
#include <algorithm>

#include "VariableSet.h"

namespace vorn {

void shiftTimeLevels(Region& reg, const VariableSet& set) {
  Level& l = levelOf(reg, reg.curLevel);
  const int n = set.components(l);
  if (n == 0) return;
  RealArray& w = l.*set.values;
  RealArray& wn = l.*set.levelN;
  RealArray& wnm1 = l.*set.levelNm1;
  RealArray& wnm2 = l.*set.levelNm2;
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  const int f = span.first;
  const long long nv = static_cast<long long>(n) * (span.last - span.first + 1);
  // Oldest first: in the reverse order all three levels would end up as the current iterate.
  std::copy(wnm1.at(f), wnm1.at(f) + nv, wnm2.at(f));
  std::copy(wn.at(f), wn.at(f) + nv, wnm1.at(f));
  std::copy(w.at(f), w.at(f) + nv, wn.at(f));
}

}  // namespace vorn
