// The walks of the dummy-cell fillers, for arrays of several values per cell
// and of one value: copy(dst, src) moves the value(s) of one cell.
#pragma once

#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"

namespace vorn::dummyfill {

// row(dst, src, count) moves the values of count consecutive cells.
struct CopyComponents {
  RealArray& a;
  long long n;
  explicit CopyComponents(RealArray& array) : a(array), n(array.hi1() - array.lo1() + 1) {}
  void operator()(int dst, int src) const {
    // The common counts with a size known to the compiler: no call per cell.
    const double* from = a.at(src);
    double* to = a.at(dst);
    if (n == 5) std::copy_n(from, 5, to);
    else if (n == 3) std::copy_n(from, 3, to);
    else std::copy_n(from, n, to);
  }
  void row(int dst, int src, int count) const { std::copy_n(a.at(src), n * count, a.at(dst)); }
};

struct CopyScalar {
  RealArray& a;
  void operator()(int dst, int src) const { a(dst) = a(src); }
  void row(int dst, int src, int count) const { std::copy_n(&a(src), count, &a(dst)); }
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
