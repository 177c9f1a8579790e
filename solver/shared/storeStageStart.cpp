#include <algorithm>

#include "VariableSet.h"

namespace vorn {

void storeStageStart(Region& reg, const VariableSet& set) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const RealArray& values = l.*set.values;
  RealArray& start = l.*set.stageStart;
  const long long nc = set.components(l);
  if (!set.stepsInterior) {
    const LevelCells span = levelCellSpan(reg, lev);
    std::copy(values.at(span.first), values.at(span.first) + nc * (span.last - span.first + 1), start.at(span.first));
    return;
  }
  const Box in = cellRange(reg, lev);
  if (in.empty()) return;
  const Strides s = cellStrides(reg, lev);
  const long long nv = nc * (in.iend - in.ibeg + 1);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j) {
      const long long first = linearIndex(in.ibeg, j, k, s);
      std::copy(values.at(first), values.at(first) + nv, start.at(first));
    }
}

}  // namespace vorn
