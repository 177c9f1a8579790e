// Artificial dissipation of the central scheme on a unit Cartesian grid with
// prescribed spectral radii (1 in every direction, so every face has lambda 2)
// and fields that vary along i only, dummy layers included.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "CaseBuilder.h"
#include "Discretisation.h"

namespace vorn {
namespace {

using test::cellIndex;
using test::Vec3;

constexpr double kLambda = 2.0;

// Density rho(i, j, k) and pressure p(i) in every cell of level lev; other
// variables fixed.
void setFields(Global& g, const std::function<double(int, int, int)>& rho, const std::function<double(int)>& p,
               int lev = 1) {
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, lev);
  const Box all = cellRangeWithDummies(reg, lev);
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        const long long c = cellIndex(reg, lev, i, j, k);
        lv.cv(1, c) = rho(i, j, k);
        lv.cv(2, c) = 10.0;
        lv.cv(3, c) = -5.0;
        lv.cv(4, c) = 2.0;
        lv.cv(5, c) = 2.5e5;
        lv.dv(5, c) = p(i);
        for (int d = 1; d <= 3; ++d) lv.srad(d, c) = 1.0;
      }
  lv.diss.fill(0.0);
}

Global unitCase(int ni, int nj, int nk) {
  return test::flowCase(ni, nj, nk, test::affineGrid({Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}));
}

// The start of a stage's dissipation in its first sweep: cleared or scaled
// interior values give bit for bit what clearing or scaling them first and
// then adding gives, with a wall on the i-min face (no dissipation through
// it), one cell along i, and on the coarse level; the start leaves the dummy
// values alone.
TEST(CentralDissipation, StartInTheFirstSweepMatchesASeparatePass) {
  struct Case {
    const char* label;
    int ni;
    bool coarse, wall;
    DissStart start;
  };
  const Case cases[] = {
      {"cleared", 6, false, false, {DissStart::Clear}},
      {"scaled", 6, false, true, {DissStart::Scale, 0.44}},
      {"scaled, one cell along i", 1, false, false, {DissStart::Scale, 0.44}},
      {"cleared, coarse", 5, true, true, {DissStart::Clear}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Global g = unitCase(c.ni, 3, 4);
    Region& reg = regionOf(g, 1);
    reg.stage = 3;
    if (c.wall) levelOf(reg, 1).patch[0].bcType = BC_SLIPW;
    setFields(
        g, [](int i, int j, int k) { return 1.0 + 0.01 * i * i + 0.02 * j - 0.03 * k * j; },
        [](int i) { return 1.0e5 * (1.0 + 0.05 * std::abs(i % 3)); });
    Level& lv = levelOf(reg, 1);
    for (std::size_t n = 0; n < lv.diss.storage().size(); ++n) lv.diss.storage()[n] = 0.1 * std::sin(0.37 * n) - 0.02;
    const RealArray before = lv.diss;
    auto add = [&](const DissStart& start) {
      if (c.coarse) centralDissipationCoarse(g, reg, start);
      else centralDissipation(g, reg, start);
    };
    add(c.start);
    const RealArray fused = lv.diss;
    lv.diss = before;
    const Box in = cellRange(reg, 1);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i)
          for (int m = 1; m <= 5; ++m) {
            double& d = lv.diss(m, cellIndex(reg, 1, i, j, k));
            d = c.start.kind == DissStart::Clear ? 0.0 : d * c.start.keep;
          }
    add(DissStart{});
    for (std::size_t n = 0; n < fused.storage().size(); ++n)
      ASSERT_EQ(fused.storage()[n], lv.diss.storage()[n]) << "value " << n;
  }
}

// A density spike delta in cell (3, 2, 2): fourth differences (-1, 4, -6, 4, -1)
// on the finest level where the sensor is 0 (pressure linear along i,
// constant along j and k), second differences (1, -2, 1) with the background
// coefficient on coarse levels, and pure second differences on the finest
// level where the sensor is large (pressure alternating along i: sensor 0.2).
TEST(CentralDissipation, SpikeGivesTheDifferenceStencils) {
  const double delta = 0.3;
  const double beta = 0.56;  // stage 3
  enum Kind { FINE, COARSE, FINE_SHOCK };
  for (const Kind kind : {FINE, COARSE, FINE_SHOCK}) {
    SCOPED_TRACE(kind == FINE ? "fine" : (kind == COARSE ? "coarse" : "fine, large sensor"));
    Global g = unitCase(6, 3, 3);
    Region& reg = regionOf(g, 1);
    reg.stage = 3;
    reg.k2 = 1.0;
    auto pressure = [&](int i) {
      return kind == FINE_SHOCK ? 1.0e5 * (1.0 + 0.5 * std::abs(i % 2)) : 1000.0 + 100.0 * i;
    };
    setFields(
        g, [&](int i, int j, int k) { return 1.0 + (i == 3 && j == 2 && k == 2 ? delta : 0.0); }, pressure);
    if (kind == COARSE) centralDissipationCoarse(g, reg);
    else centralDissipation(g, reg);
    Level& lv = levelOf(reg, 1);
    auto d = [&](int i, int j, int k) { return lv.diss(1, cellIndex(reg, 1, i, j, k)); };
    const double tol = 1e-14;
    const double e4 = reg.k4 * beta * kLambda * delta;
    if (kind == FINE) {
      EXPECT_NEAR(d(3, 2, 2), -18.0 * e4, tol);
      EXPECT_NEAR(d(4, 2, 2), 4.0 * e4, tol);
      EXPECT_NEAR(d(2, 2, 2), 4.0 * e4, tol);
      EXPECT_NEAR(d(5, 2, 2), -e4, tol);
      EXPECT_NEAR(d(1, 2, 2), -e4, tol);
      EXPECT_NEAR(d(3, 1, 2), 4.0 * e4, tol);
      EXPECT_NEAR(d(3, 2, 3), 4.0 * e4, tol);
      EXPECT_NEAR(d(6, 2, 2), 0.0, tol);
      // Behind the block faces the first dummy cells change too.
      EXPECT_NEAR(d(3, 0, 2), -e4, tol);
    } else if (kind == COARSE) {
      const double e = 8.0 * reg.k4 * beta * kLambda * delta;  // sensor 0: background only
      EXPECT_NEAR(d(3, 2, 2), -6.0 * e, tol);
      for (const auto& n : {std::array<int, 3>{4, 2, 2}, {2, 2, 2}, {3, 1, 2}, {3, 3, 2}, {3, 2, 1}, {3, 2, 3}})
        EXPECT_NEAR(d(n[0], n[1], n[2]), e, tol);
      EXPECT_NEAR(d(5, 2, 2), 0.0, tol);
    } else {
      const double e2 = reg.k2 * beta * kLambda * 0.2 * delta;
      EXPECT_NEAR(d(3, 2, 2), -2.0 * e2 - 12.0 * e4, 1e-12);
      EXPECT_NEAR(d(4, 2, 2), e2, 1e-12);
      EXPECT_NEAR(d(2, 2, 2), e2, 1e-12);
      EXPECT_NEAR(d(5, 2, 2), 0.0, 1e-12);
      EXPECT_NEAR(d(3, 1, 2), 4.0 * e4, tol);
    }
    for (int m = 2; m <= 5; ++m) EXPECT_NEAR(lv.diss(m, cellIndex(reg, 1, 3, 2, 2)), 0.0, 1e-9) << m;
  }
}

// A pressure step between cells 3 and 4 (1e5 -> 2e5) with a linear density
// rho = 1 + 0.1 i and k2 = 1: the sensor is far above k4, the fourth
// differences vanish and the second differences follow the sensor values.
TEST(CentralDissipation, SensorsAtAPressureStep) {
  struct Row {
    bool coarse;
    int pswitch;
    double omega;
    int stage;
    double d2, d3, d4, d5;  // expected diss(1) of cells 2..5 / (lambda 0.1)
  };
  const double std4 = 1.0 / 7.0 - 0.2;
  const Row rows[] = {
      {false, 0, 1.0, 1, 0.2, 0.0, std4, -1.0 / 7.0},          // standard sensor: 0.2 at cell 3, 1/7 at cell 4
      {false, 1, 1.0, 1, 0.2, 0.0, std4, -1.0 / 7.0},          // mixed with omega 1 is the standard sensor
      {false, 1, 0.5, 1, 1.0 / 3.0, 0.0, 0.25 - 1.0 / 3.0, -0.25},  // mixed: 1/3 and 1/4
      {false, 1, 0.0, 1, 1.0, 0.0, 0.0, -1.0},                 // TVD-like: 1 and 1; 0 where the pressure is flat
      {true, 1, 0.5, 1, 0.2, 0.0, std4, -1.0 / 7.0},           // coarse levels ignore pswitch
      {false, 0, 1.0, 2, 0.0, 0.0, 0.0, 0.0},                  // beta 0 on stage 2
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.coarse ? "coarse" : "fine") << " pswitch " << row.pswitch << " omega "
                                    << row.omega << " stage " << row.stage);
    Global g = unitCase(6, 3, 3);
    Region& reg = regionOf(g, 1);
    reg.k2 = 1.0;
    reg.pswitch = row.pswitch;
    reg.pswOmega = row.omega;
    reg.stage = row.stage;
    setFields(g, [](int i, int, int) { return 1.0 + 0.1 * i; }, [](int i) { return i <= 3 ? 1.0e5 : 2.0e5; });
    if (row.coarse) centralDissipationCoarse(g, reg);
    else centralDissipation(g, reg);
    Level& lv = levelOf(reg, 1);
    const double expected[4] = {row.d2, row.d3, row.d4, row.d5};
    for (int j = 1; j <= 3; ++j)
      for (int i = 2; i <= 5; ++i)
        EXPECT_NEAR(lv.diss(1, cellIndex(reg, 1, i, j, 2)), kLambda * 0.1 * expected[i - 2], 1e-14)
            << "cell " << i << " " << j;
  }
}

// One cell across i: both faces of the line lie on the block boundary and
// the fourth differences reach the second dummy layers on both sides.
// Faces of the j- and k-boundaries split among overlapping patches, walls
// and others, some faces uncovered: the dissipation equals, bit for bit, the
// one with a patch of its own for each boundary face, of the type of the
// first patch that covers the face (WallFaces.h) in the split layout.
TEST(CentralDissipation, OverlappingPatchesDecideWallsFaceByFace) {
  Global g = unitCase(7, 5, 4);
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  reg.stage = 3;
  // Faces 3 to 6 (in-face indices (k, i) on 3 and 4, (i, j) on 5 and 6):
  // partial patches first, so that they decide where they overlap the
  // whole-face patches after them; face 5 has none over its whole face.
  const std::vector<Patch> split = {
      test::makePatch(BC_FARF, 3, 1, 4, 3, 3),   test::makePatch(BC_SLIPW, 3, 2, 3, 2, 5),
      test::makePatch(BC_SLIPW, 4, 1, 4, 6, 7),  test::makePatch(BC_NOSLIP, 5, 2, 5, 1, 3),
      test::makePatch(BC_SYMMETRY, 5, 4, 4, 2, 2), test::makePatch(BC_SLIPW, 6, 1, 7, 4, 5),
      test::makePatch(BC_FARF, 6, 3, 3, 1, 5),   test::facePatch(lv, 3, BC_FARF),
      test::facePatch(lv, 4, BC_FARF),           test::facePatch(lv, 6, BC_NOSLIP)};
  std::vector<Patch> patches = split;
  for (int f : {1, 2}) patches.push_back(test::facePatch(lv, f, BC_FARF));
  lv.patch = patches;
  reg.nPatches = static_cast<int>(patches.size());
  setFields(
      g, [](int i, int j, int k) { return 1.0 + 0.1 * std::sin(1.3 * i + 0.7 * j * j + 0.4 * k * k * k); },
      [](int i) { return 1.0e5 * (1.0 + 0.05 * std::abs(i % 3)); });
  const RealArray start = lv.diss;
  centralDissipation(g, reg, DissStart{DissStart::Clear});
  const RealArray byRuns = lv.diss;

  std::vector<Patch> single;
  for (int f = 3; f <= 6; ++f) {
    const auto [n1, n2] = test::faceCells(lv, f);
    for (int c2 = 1; c2 <= n2; ++c2)
      for (int c1 = 1; c1 <= n1; ++c1)
        if (const int type = boundaryPatchType(reg, lv, f, c1, c2); type != 0)
          single.push_back(test::makePatch(type, f, c1, c1, c2, c2));
  }
  for (int f : {1, 2}) single.push_back(test::facePatch(lv, f, BC_FARF));
  lv.patch = single;
  reg.nPatches = static_cast<int>(single.size());
  lv.diss = start;
  centralDissipation(g, reg, DissStart{DissStart::Clear});
  for (std::size_t n = 0; n < byRuns.storage().size(); ++n)
    ASSERT_EQ(byRuns.storage()[n], lv.diss.storage()[n]) << "value " << n;
  // The walls do close faces: without them the values differ.
  for (Patch& p : lv.patch) p.bcType = BC_FARF;
  lv.diss = start;
  centralDissipation(g, reg, DissStart{DissStart::Clear});
  int differ = 0;
  for (std::size_t n = 0; n < byRuns.storage().size(); ++n) differ += byRuns.storage()[n] != lv.diss.storage()[n];
  EXPECT_GT(differ, 0);
}

// The faces of the j- and k-lines go four at a time along a row, each with the
// coefficients of its own face. A block with two axes exchanged takes its
// faces through the other kernels (i-line against rows) and must give the
// exchanged dissipation, to rounding (a cell adds its faces in another order).
// Every cell has its own state, pressure and radii, so that each face has its
// own coefficients; rows of 7, 6 and 5 cells leave one to three faces after
// the groups of four.
TEST(CentralDissipation, ExchangedAxesGiveTheExchangedDissipation) {
  using Ijk = std::array<int, 3>;
  auto value = [](const Ijk& x, int m) {
    return std::sin(0.9 * x[0] + 1.7 * x[1] * x[1] + 0.3 * x[2] * x[2] * x[2] + 0.61 * m);
  };
  // The fields of a block whose index (i, j, k) is x[perm] of the base block.
  auto dissipationOf = [&](const Ijk& n, const Ijk& perm, bool coarse) {
    Global g = unitCase(n[perm[0]], n[perm[1]], n[perm[2]]);
    Region& reg = regionOf(g, 1);
    reg.stage = 3;
    reg.k2 = 0.8;
    Level& lv = levelOf(reg, 1);
    const Box all = cellRangeWithDummies(reg, 1);
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          Ijk x{};
          const Ijk y{i, j, k};
          for (int a = 0; a < 3; ++a) x[perm[a]] = y[a];
          const long long c = cellIndex(reg, 1, i, j, k);
          for (int m = 1; m <= 5; ++m) lv.cv(m, c) = 1.0 + 0.2 * value(x, m);
          lv.dv(5, c) = 1.0e5 * (1.0 + 0.3 * value(x, 6) * value(x, 6));
          for (int a = 0; a < 3; ++a) lv.srad(a + 1, c) = 1.5 + value(x, 7 + perm[a]);
        }
    lv.diss.fill(0.0);
    if (coarse) centralDissipationCoarse(g, reg, DissStart{DissStart::Clear});
    else centralDissipation(g, reg, DissStart{DissStart::Clear});
    return g;
  };
  const Ijk n{7, 5, 6};
  for (const bool coarse : {false, true})
    for (const Ijk& perm : {Ijk{1, 0, 2}, Ijk{2, 1, 0}}) {
      SCOPED_TRACE(testing::Message() << (coarse ? "coarse" : "fine") << ", i becomes axis " << perm[0]);
      Global a = dissipationOf(n, {0, 1, 2}, coarse);
      Global b = dissipationOf(n, perm, coarse);
      Region& ra = regionOf(a, 1);
      Region& rb = regionOf(b, 1);
      for (int k = 1; k <= n[2]; ++k)
        for (int j = 1; j <= n[1]; ++j)
          for (int i = 1; i <= n[0]; ++i) {
            const Ijk x{i, j, k};
            const long long cb = cellIndex(rb, 1, x[perm[0]], x[perm[1]], x[perm[2]]);
            for (int m = 1; m <= 5; ++m) {
              const double da = levelOf(ra, 1).diss(m, cellIndex(ra, 1, i, j, k));
              ASSERT_NEAR(da, levelOf(rb, 1).diss(m, cb), 1e-13) << "cell " << i << " " << j << " " << k << " m " << m;
            }
          }
    }
}

TEST(CentralDissipation, OneCellBlockReachesSecondDummyLayers) {
  const double delta = 0.5;
  Global g = unitCase(1, 3, 3);
  Region& reg = regionOf(g, 1);
  setFields(
      g, [&](int i, int, int) { return 1.0 + (i == -1 || i == 3 ? delta : 0.0); }, [](int) { return 1.0e5; });
  centralDissipation(g, reg);
  const double e4 = reg.k4 * kLambda * delta;
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(levelOf(reg, 1).diss(1, cellIndex(reg, 1, 1, j, k)), -2.0 * e4, 1e-14);
}

TEST(CentralDissipation, DispatchByLevel) {
  // Finest level: the fourth differences of a spike reach two cells away;
  // coarse levels use second differences only.
  for (const int lev : {1, 2}) {
    Global g = unitCase(6, 3, 3);
    Region& reg = regionOf(g, 1);
    test::buildLevel(reg, 2, 6, 3, 3, test::affineGrid({Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}));
    g.nLevels = 2;
    reg.curLevel = lev;
    setFields(
        g, [&](int i, int j, int k) { return 1.0 + (i == 3 && j == 2 && k == 2 ? 0.1 : 0.0); },
        [](int) { return 1.0e5; }, lev);
    dissipation(g, reg);
    const double far = levelOf(reg, lev).diss(1, cellIndex(reg, lev, 5, 2, 2));
    if (lev == 1) EXPECT_LT(far, 0.0);
    else EXPECT_EQ(far, 0.0);
  }
}

}  // namespace
}  // namespace vorn
