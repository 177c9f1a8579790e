// The walks of the dummy-cell fillers, for arrays of several values per cell
// and of one value: copy(dst, src) moves the value(s) of one cell.
#pragma once

#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"

namespace vorn::dummyfill {

struct CopyComponents {
  RealArray& a;
  long long n;
  explicit CopyComponents(RealArray& array) : a(array), n(array.hi1() - array.lo1() + 1) {}
  void operator()(int dst, int src) const { std::copy_n(a.at(src), n, a.at(dst)); }
};

struct CopyScalar {
  RealArray& a;
  void operator()(int dst, int src) const { a(dst) = a(src); }
};

// Every cell of the dummy boxes boxOf(reg, lev, 1..count) (block edges or
// corners) takes the value(s) of the interior cell nearest to it: each index
// clamped into the interior range of its direction.
template <typename BoxOf, typename Copy>
void fillFromNearestInterior(Region& reg, int lev, BoxOf boxOf, int count, Copy copy) {
  const Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  auto toInterior = [](int i, int n) { return i < 1 ? 1 : (i > n ? n : i); };
  for (int n = 1; n <= count; ++n) {
    const Box b = boxOf(reg, lev, n);
    if (b.empty()) continue;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i)
          copy(linearIndex(i, j, k, s),
               linearIndex(toInterior(i, l.icells), toInterior(j, l.jcells), toInterior(k, l.kcells), s));
  }
}

}  // namespace vorn::dummyfill
