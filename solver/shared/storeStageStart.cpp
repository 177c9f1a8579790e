#include <algorithm>

#include "VariableSet.h"

namespace vorn {

void storeStageStart(Region& reg, const VariableSet& set) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const LevelCells span = levelCellSpan(reg, lev);
  const long long nv = static_cast<long long>(set.components(l)) * (span.last - span.first + 1);
  const RealArray& values = l.*set.values;
  std::copy(values.at(span.first), values.at(span.first) + nv, (l.*set.stageStart).at(span.first));
}

}  // namespace vorn
