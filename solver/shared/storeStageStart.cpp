/*
 * Saves the iterate that the stages start from, in one block with dummy cells or row by row
 * without them.
 */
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
  // The index last is inclusive, so the copy ends nc values past the start of that cell.
  forEachInteriorRow(reg, lev, [&](int first, int last) {
    std::copy(values.at(first), values.at(last) + nc, start.at(first));
  });
}

}  // namespace vorn
