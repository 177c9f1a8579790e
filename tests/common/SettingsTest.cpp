#include <gtest/gtest.h>

#include <array>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

TEST(SetStageCoefficients, HybridAndClassicalSets) {
  constexpr std::array<double, 5> kCentral = {0.25, 0.1667, 0.375, 0.5, 1.0};
  constexpr std::array<double, 5> kUpwind = {0.2742, 0.2067, 0.502, 0.5142, 1.0};
  constexpr std::array<double, 5> kBeta = {1.0, 0.0, 0.56, 0.0, 0.44};
  struct Case {
    int timedis, discr;
    double cfl, smoocf;
    bool multigrid;  // the step is the smoother of steady multigrid cycles
    int nStages;
    std::array<double, 5> alpha, alphaFinest;
    std::array<int, 5> dissStage;
    std::array<double, 5> beta;
    double cflAfter, smoocfAfter;
  };
  constexpr std::array<int, 5> kHybrid = {1, 0, 1, 0, 1};
  constexpr std::array<double, 5> kRk = {0.5, 0.5, 1.0, 0.16666666666666666, -9.0};
  const Case cases[] = {
      {1, 0, 7.0, 0.6, false, 5, kCentral, kCentral, kHybrid, kBeta, 7.0, 0.6},
      {1, 1, 7.0, 0.6, false, 5, kUpwind, kUpwind, kHybrid, kBeta, 7.0, 0.6},
      // The finest level of multigrid cycles: the central scheme without
      // residual smoothing steps with the upwind set up to CFL 3; with
      // smoothing, above CFL 3 or on a single grid it keeps its own.
      {1, 0, 3.0, -1.0, true, 5, kCentral, kUpwind, kHybrid, kBeta, 3.0, -1.0},
      {1, 0, 3.0, -1.0, false, 5, kCentral, kCentral, kHybrid, kBeta, 3.0, -1.0},
      {1, 0, 3.5, -1.0, true, 5, kCentral, kCentral, kHybrid, kBeta, 3.5, -1.0},
      {1, 0, 3.0, 0.6, true, 5, kCentral, kCentral, kHybrid, kBeta, 3.0, 0.6},
      {1, 1, 3.0, -1.0, true, 5, kUpwind, kUpwind, kHybrid, kBeta, 3.0, -1.0},
      // Classical Runge-Kutta: stage 5 of alpha keeps its value (-9 here).
      {2, 1, 7.0, 0.6, false, 4, kRk, kRk, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 3.0, -1.0},
      {2, 0, 2.0, 0.6, true, 4, kRk, kRk, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 2.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scheme " << c.timedis << ", discr " << c.discr << ", cfl " << c.cfl << ", smoocf " << c.smoocf << ", multigrid " << c.multigrid);
    Region reg;
    reg.discr = c.discr;
    reg.cfl = c.cfl;
    reg.smoocf = c.smoocf;
    reg.alpha.fill(-9.0);
    reg.rkWeight.fill(-9.0);
    int nStages = 0;
    setStageCoefficients(reg, nStages, c.timedis, c.multigrid);
    EXPECT_EQ(nStages, c.nStages);
    EXPECT_EQ(reg.alpha, c.alpha);
    EXPECT_EQ(reg.alphaFinest, c.alphaFinest);
    EXPECT_EQ(reg.dissStage, c.dissStage);
    EXPECT_EQ(reg.beta, c.beta);
    EXPECT_EQ(reg.cfl, c.cflAfter);
    EXPECT_EQ(reg.smoocf, c.smoocfAfter);
    if (c.timedis == 2) {
      EXPECT_EQ(reg.rkWeight, (std::array<double, 5>{1.0, 2.0, 2.0, 1.0, -9.0}));
      EXPECT_EQ(reg.rkFraction, (std::array<double, 5>{0.5, 0.5, 1.0, 1.0, 0.0}));
    } else {
      EXPECT_EQ(reg.rkWeight[0], -9.0);  // the hybrid sets leave the weights alone
    }
  }
}

class DeriveSettings : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;
  // Regions of the given sizes, with the defaults stored.
  Global& make(std::vector<test::RegionSpec> regions, int nLevels = 1) {
    g = test::topologyCase(regions, nLevels);
    setDefaults(g);
    return g;
  }
  Global g;
};

TEST_F(DeriveSettings, TurbulenceOnlyInNavierStokesRegions) {
  struct Case {
    std::array<int, 2> flowModel, turbModel;
    std::array<int, 2> turbAfter;
    int turbOn;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {1, 1}, 0},
      {{0, 1}, {2, 2}, {1, 2}, 1},
      {{0, 1}, {2, 1}, {1, 1}, 0},
      {{1, 1}, {1, 1}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    make({{}, {}});
    for (int r = 0; r < 2; ++r) {
      g.regions[r].flowModel = c.flowModel[r];
      g.regions[r].turbModel = c.turbModel[r];
    }
    g.turbOn = 1;
    deriveSettings(g);
    EXPECT_EQ(g.regions[0].turbModel, c.turbAfter[0]);
    EXPECT_EQ(g.regions[1].turbModel, c.turbAfter[1]);
    EXPECT_EQ(g.turbOn, c.turbOn);
  }
}

TEST_F(DeriveSettings, LevelCountsFollowTheModel) {
  make({{}, {}, {}}, 2);
  g.regions[1].flowModel = 1;
  g.regions[2].flowModel = 1;
  g.regions[2].turbModel = 2;
  g.regions[2].movingGrid = 1;
  g.prTurb = 0.85;
  deriveSettings(g);
  struct Expected {
    int nTv, nGrad, viscIndex, condIndex, speedFlag;
  };
  const Expected expected[] = {{0, 0, 1, 2, 0}, {2, 12, 1, 2, 0}, {4, 12, 3, 4, 1}};
  for (int r = 1; r <= 3; ++r)
    for (int l = 1; l <= 2; ++l) {
      const Level& lev = levelOf(regionOf(g, r), l);
      const Expected& e = expected[r - 1];
      EXPECT_EQ(lev.nTv, e.nTv) << r;
      EXPECT_EQ(lev.nGrad, e.nGrad) << r;
      EXPECT_EQ(lev.tvViscIndex, e.viscIndex) << r;
      EXPECT_EQ(lev.tvCondIndex, e.condIndex) << r;
      EXPECT_EQ(lev.gridSpeedFlag, e.speedFlag) << r;
      EXPECT_EQ(lev.nDv, 6);
      EXPECT_EQ(lev.prturb, 0.85);
    }
}

TEST_F(DeriveSettings, EulerRegionLowersViscousForces) {
  make({{}, {}});
  g.regions[1].flowModel = 1;
  g.forcesType = 2;
  deriveSettings(g);
  EXPECT_EQ(g.forcesType, 1);

  make({{}, {}});
  g.regions[0].flowModel = g.regions[1].flowModel = 1;
  g.forcesType = 2;
  deriveSettings(g);
  EXPECT_EQ(g.forcesType, 2);
}

TEST_F(DeriveSettings, TimeScheme) {
  struct Case {
    int flowType, solverType;
    int timedis, timeOrder, nStages;
    double cfl, smoocf;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 5, 7.0, 0.5},   // steady
      {1, 1, 2, 4, 4, 3.0, -1.0},  // explicit time stepping: classical Runge-Kutta
      {1, 2, 1, 2, 5, 7.0, 0.5},   // dual time stepping keeps the hybrid set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flowType * 10 + c.solverType);
    make({{}, {}}, 3);
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.timedis = c.flowType == 1 && c.solverType == 1 ? 2 : 1;
    g.startLevel = g.curLevel = 3;
    for (Region& r : g.regions) {
      r.cfl = 7.0;
      r.smoocf = 0.5;
    }
    deriveSettings(g);
    EXPECT_EQ(g.timedis, c.timedis);
    EXPECT_EQ(g.timeOrder, c.timeOrder);
    EXPECT_EQ(g.nStages, c.nStages);
    EXPECT_EQ(g.startLevel, c.flowType == 1 ? 1 : 3);
    EXPECT_EQ(g.curLevel, c.flowType == 1 ? 1 : 3);
    for (const Region& r : g.regions) {
      EXPECT_EQ(r.cfl, c.cfl);
      EXPECT_EQ(r.smoocf, c.smoocf);
      EXPECT_EQ(r.dumcells, 2);
    }
  }
}

TEST_F(DeriveSettings, WorkSizes) {
  make({{64, 32, 16, {}}, {8, 70, 2, {}}});
  deriveSettings(g);
  EXPECT_EQ(g.work1Size, 76 * 76);
  EXPECT_EQ(g.work2Size1, 76);
  EXPECT_EQ(g.work2Size2, 76);

  make({{64, 32, 16, {}}});
  g.regions[0].cp = 0.0;
  g.cp = 1010.0;
  g.dens = 2.0;
  deriveSettings(g);
  EXPECT_EQ(g.work1Size, 4900);
  EXPECT_EQ(g.work2Size1, 70);
  EXPECT_EQ(g.regions[0].cp, 1010.0);
  EXPECT_EQ(g.reNum, ((2.0 * 100.0) * 1.0) / 1.78e-5);

  make({});
  deriveSettings(g);
  EXPECT_EQ(g.work1Size, 1);
  EXPECT_EQ(g.work2Size2, 1);
  EXPECT_EQ(g.turbOn, 0);
}

TEST_F(DeriveSettings, WorkSizeBeyondTheIndexTypeStops) {
  make({{46335, 1, 1, {}}});
  test::Stop s = test::stopOf([&] { deriveSettings(g); });
  EXPECT_EQ(s.code, 10);
  EXPECT_EQ(s.text, "cannot allocate memory.");
}

}  // namespace
}  // namespace vorn
