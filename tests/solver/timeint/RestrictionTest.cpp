// Restriction of residuals: plain sums over the eight fine cells, nothing in
// the coarse dummy cells, the last layer of an odd count left out.
#include <gtest/gtest.h>

#include <random>

#include "CaseBuilder.h"
#include "Multigrid.h"

namespace vorn {
namespace {

using test::isInterior;

struct Size {
  int ni, nj, nk;
};

// A box of unit cells on two levels, farfield all round.
Global twoLevels(const Size& s) { return test::flowCase(s.ni, s.nj, s.nk, test::boxGrid(1, 1, 1), {.nLevels = 2}); }

class Restriction : public ::testing::TestWithParam<Size> {};

TEST_P(Restriction, SumsTheEightFineCells) {
  const Size sz = GetParam();
  Global g = twoLevels(sz);
  Region& reg = regionOf(g, 1);
  Level& fine = levelOf(reg, 1);
  Level& coarse = levelOf(reg, 2);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (double& v : fine.rhs.storage()) v = u(rng);  // dummy cells too: they must not count
  coarse.rhsRestricted.fill(99.0);

  restrictResiduals(g);
  EXPECT_EQ(reg.curLevel, 1);

  // Sum of the fine cells that some coarse cell covers, per component.
  double fineSum[5] = {}, coarseSum[5] = {};
  test::forEachCell(reg, 1, [&](int i, int j, int k, int c) {
    if (i >= 1 && i <= 2 * coarse.icells && j >= 1 && j <= 2 * coarse.jcells && k >= 1 && k <= 2 * coarse.kcells)
      for (int n = 0; n < 5; ++n) fineSum[n] += fine.rhs(n + 1, c);
  });
  test::forEachCell(reg, 2, [&](int i, int j, int k, int c) {
    for (int n = 1; n <= 5; ++n) {
      if (!isInterior(coarse, i, j, k)) {
        EXPECT_EQ(coarse.rhsRestricted(n, c), 0.0) << i << ' ' << j << ' ' << k;
        continue;
      }
      double expect = 0.0;
      for (int d = 0; d < 8; ++d)
        expect +=
            fine.rhs(n, test::cellIndex(reg, 1, 2 * i - 1 + (d & 1), 2 * j - 1 + ((d >> 1) & 1), 2 * k - 1 + (d >> 2)));
      EXPECT_NEAR(coarse.rhsRestricted(n, c), expect, 1e-14);
      coarseSum[n - 1] += coarse.rhsRestricted(n, c);
    }
  });
  for (int n = 0; n < 5; ++n) EXPECT_NEAR(coarseSum[n], fineSum[n], 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Restriction,
                         ::testing::Values(Size{4, 4, 4}, Size{2, 2, 2}, Size{5, 3, 7}, Size{6, 9, 4}),
                         [](const auto& info) {
                           const Size& s = info.param;
                           return std::to_string(s.ni) + "x" + std::to_string(s.nj) + "x" + std::to_string(s.nk);
                         });

TEST(Restriction, UniformResidualGivesEightTimesIt) {
  Global g = twoLevels({4, 6, 2});
  Region& reg = regionOf(g, 1);
  levelOf(reg, 1).rhs.fill(0.5);
  restrictResiduals(g);
  const Level& coarse = levelOf(reg, 2);
  EXPECT_EQ(coarse.rhsRestricted(3, test::cellIndex(reg, 2, 2, 3, 1)), 4.0);
  EXPECT_EQ(coarse.rhsRestricted(3, test::cellIndex(reg, 2, 2, 4, 1)), 0.0);
}

TEST(Restriction, InactiveRegionIsLeftAlone) {
  Global g = twoLevels({4, 4, 4});
  Region& reg = regionOf(g, 1);
  reg.active = 0;
  levelOf(reg, 1).rhs.fill(1.0);
  levelOf(reg, 2).rhsRestricted.fill(3.0);
  restrictResiduals(g);
  EXPECT_EQ(levelOf(reg, 2).rhsRestricted(1, test::cellIndex(reg, 2, 1, 1, 1)), 3.0);
}

}  // namespace
}  // namespace vorn
