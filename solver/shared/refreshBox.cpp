/*
 * Splits a box into runs along i, because the set's refresh takes a range of consecutive cell
 * indices.
 */
#include "IndexHelpers.h"
#include "VariableSet.h"

namespace vorn {

void refreshBox(Region& reg, const VariableSet& set, const Box& b, int viscFlag) {
  if (b.empty()) return;
  const Strides s = cellStrides(reg, reg.curLevel);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j) {
      // Both ends are inclusive: ibeg 1 and iend 4 pass first to first + 3.
      const int first = linearIndex(b.ibeg, j, k, s);
      set.refresh(reg, first, first + (b.iend - b.ibeg), viscFlag);
    }
}

}  // namespace vorn
