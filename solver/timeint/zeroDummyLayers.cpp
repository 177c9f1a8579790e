#include <algorithm>

#include "IndexHelpers.h"
#include "TimeInt.h"

namespace vorn {

// Clears the layers before and after the interior along i (interior j, k),
// then along j (all i, interior k), then whole planes along k.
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

  for (int k = in.kbeg; k <= in.kend; ++k) {
    for (int j = in.jbeg; j <= in.jend; ++j) {
      clear(linearIndex(all.ibeg, j, k, s.di, s.dij), linearIndex(in.ibeg - 1, j, k, s.di, s.dij));
      clear(linearIndex(in.iend + 1, j, k, s.di, s.dij), linearIndex(all.iend, j, k, s.di, s.dij));
    }
    clear(linearIndex(all.ibeg, all.jbeg, k, s.di, s.dij), linearIndex(all.iend, in.jbeg - 1, k, s.di, s.dij));
    clear(linearIndex(all.ibeg, in.jend + 1, k, s.di, s.dij), linearIndex(all.iend, all.jend, k, s.di, s.dij));
  }
  clear(linearIndex(all.ibeg, all.jbeg, all.kbeg, s.di, s.dij),
        linearIndex(all.iend, all.jend, in.kbeg - 1, s.di, s.dij));
  clear(linearIndex(all.ibeg, all.jbeg, in.kend + 1, s.di, s.dij),
        linearIndex(all.iend, all.jend, all.kend, s.di, s.dij));
}

}  // namespace vorn
