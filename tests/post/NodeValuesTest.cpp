#include <gtest/gtest.h>

#include "Post.h"

namespace vorn::test {
namespace {

// Cells 11..18 with two components: a(1) constant, a(2) momentum-like, b(2)
// densities of two kinds, so that the mean of the ratios differs from the
// ratio of the means.
struct Cells {
  RealArray a, b;
  NodeCells eight = {11, 12, 13, 14, 15, 16, 17, 18};
  FaceNodeCells four = {11, 12, 15, 16};
  Cells() {
    a.allocate(1, 2, 10, 19);
    b.allocate(1, 2, 10, 19);
    for (int c = 10; c <= 19; ++c) {
      a(1, c) = 3.25;
      a(2, c) = 6.0;
      b(1, c) = 99.0;
      b(2, c) = c % 2 == 1 ? 1.0 : 2.0;  // cell 10 and 19 lie outside the lists
    }
    a(1, 10) = a(1, 19) = 1.0e9;
  }
};

TEST(NodeValues, ConstantFieldGivesTheConstant) {
  const Cells c;
  EXPECT_DOUBLE_EQ(nodeValue(c.eight, 1, c.a), 3.25);
  EXPECT_DOUBLE_EQ(nodeValue(c.four, 1, c.a), 3.25);
}

TEST(NodeValues, RatioIsTheMeanOfTheCellRatios) {
  const Cells c;
  // Ratios 6 and 3 alternate: mean 4.5, while the ratio of the means is 4.
  EXPECT_DOUBLE_EQ(nodeRatio(c.eight, 2, c.a, 2, c.b), 4.5);
  EXPECT_DOUBLE_EQ(nodeRatio(c.four, 2, c.a, 2, c.b), 4.5);
  EXPECT_DOUBLE_EQ(nodeValue(c.eight, 2, c.b), 1.5);
}

}  // namespace
}  // namespace vorn::test
