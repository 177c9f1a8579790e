#include <gtest/gtest.h>

#include "CaseBuilder.h"
#include "IndexHelpers.h"
#include "TimeInt.h"

namespace vorn {
namespace {

// Exactly the cells outside 1..ni, 1..nj, 1..nk are cleared, for arrays of one
// and of five components, on the region's current level.
TEST(ZeroDummyLayers, ClearsExactlyTheDummyCells) {
  for (int nc : {1, 5}) {
    Region reg = test::makeRegion(3, 4, 2);
    RealArray a;
    test::allocateCells(reg, 1, a, nc);
    a.fill(7.0);
    zeroDummyLayers(reg, a);
    const Box all = cellRangeWithDummies(reg, 1);
    const Strides s = cellStrides(reg, 1);
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const bool interior = i >= 1 && i <= 3 && j >= 1 && j <= 4 && k >= 1 && k <= 2;
          for (int c = 1; c <= nc; ++c)
            ASSERT_EQ(a(c, linearIndex(i, j, k, s)), interior ? 7.0 : 0.0) << nc << ": " << i << " " << j << " " << k;
        }
  }
}

}  // namespace
}  // namespace vorn
