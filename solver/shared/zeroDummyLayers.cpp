#include <algorithm>

#include "IndexHelpers.h"
#include "LevelArrays.h"

namespace vorn {

// In storage order the dummy cells form runs: before the first row of
// interior cells, between consecutive rows (the layers after one row and
// before the next, and between planes the dummy rows of both), and after the
// last row. Each run is cleared at once.
void zeroDummyLayers(Region& reg, RealArray& a) {
  const int lev = reg.curLevel;
  const Box in = cellRange(reg, lev);
  const Box all = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const long long nc = a.stride();

  // Components of cells first..last (consecutive linear indices).
  auto clear = [&](long long first, long long last) {
    if (last < first) return;
    std::fill(a.at(first), a.at(last) + nc, 0.0);
  };

  long long next = linearIndex(all.ibeg, all.jbeg, all.kbeg, s.di, s.dij);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j) {
      const long long row = linearIndex(in.ibeg, j, k, s.di, s.dij);
      clear(next, row - 1);
      next = row + (in.iend - in.ibeg) + 1;
    }
  clear(next, linearIndex(all.iend, all.jend, all.kend, s.di, s.dij));
}

}  // namespace vorn
