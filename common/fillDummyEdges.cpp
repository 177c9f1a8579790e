// Constant extrapolation into the dummy cells along the 12 block edges: each
// takes the value(s) of the interior edge cell on the same line.
#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

inline int toInterior(int i, int n) { return i < 1 ? 1 : (i > n ? n : i); }

template <typename Copy>
void fillEdges(Region& reg, int lev, Copy copy) {
  const Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  for (int e = 1; e <= 12; ++e) {
    const Box b = edgeDummyRange(reg, lev, e);
    if (b.empty()) continue;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i)
          copy(linearIndex(i, j, k, s),
               linearIndex(toInterior(i, l.icells), toInterior(j, l.jcells), toInterior(k, l.kcells), s));
  }
}

}  // namespace

void fillDummyEdges(Region& reg, int lev, RealArray& a) {
  const long long n = a.hi1() - a.lo1() + 1;
  fillEdges(reg, lev, [&a, n](int dst, int src) { std::copy_n(a.at(src), n, a.at(dst)); });
}

void fillDummyEdgesScalar(Region& reg, int lev, RealArray& a) {
  fillEdges(reg, lev, [&a](int dst, int src) { a(dst) = a(src); });
}

}  // namespace vorn
