// Constant extrapolation into the dummy cells around the 8 block corners: each
// takes the value(s) of the interior corner cell.
#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

inline int toInterior(int i, int n) { return i < 1 ? 1 : (i > n ? n : i); }

template <typename Copy>
void fillCorners(Region& reg, int lev, Copy copy) {
  const Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  for (int c = 1; c <= 8; ++c) {
    const Box b = cornerDummyRange(reg, lev, c);
    if (b.empty()) continue;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i)
          copy(linearIndex(i, j, k, s),
               linearIndex(toInterior(i, l.icells), toInterior(j, l.jcells), toInterior(k, l.kcells), s));
  }
}

}  // namespace

void fillDummyCorners(Region& reg, int lev, RealArray& a) {
  const long long n = a.hi1() - a.lo1() + 1;
  fillCorners(reg, lev, [&a, n](int dst, int src) { std::copy_n(a.at(src), n, a.at(dst)); });
}

void fillDummyCornersScalar(Region& reg, int lev, RealArray& a) {
  fillCorners(reg, lev, [&a](int dst, int src) { a(dst) = a(src); });
}

}  // namespace vorn
