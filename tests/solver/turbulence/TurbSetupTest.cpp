/*
 * Checks how a turbulent case is set up: the stage set and model constants are derived, the cell
 * arrays are sized, and the exchange buffers are prepared for patches between regions. Most tests
 * start from turbulentCase, change the switch under study, call turbDeriveSettings and then look
 * at the region and its levels. Where arrays are allocated, the derivation runs first, because it
 * sets the equation and gradient counts on each level. The exchange test builds its own case, cut
 * in two along i, and needs no turbulence model.
 */
#include <gtest/gtest.h>

#include <array>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::cutBlockCase;
using test::stopOf;

// One Navier-Stokes region with the Spalart-Allmaras model (constants as the
// topology reader stores them) and a flow stage set that differs from the
// hybrid turbulence set in every entry.
Global turbulentCase(int nLevels, int turbModel = 2) {
  Global g = cutBlockCase(test::wholeBlock(8, 6, 4, nLevels));
  g.nStages = 4;
  g.work1Size = g.work2Size1 = g.work2Size2 = 1;
  Region& reg = regionOf(g, 1);
  reg.flowModel = 1;
  reg.turbModel = turbModel;
  reg.cb1 = 0.1355;
  reg.cb2 = 0.622;
  reg.sigma = 2.0 / 3.0;
  reg.kappa = 0.41;
  // A marker that differs from the derived value, so a test can tell whether cw1 was computed or
  // left alone.
  reg.cw1 = -7.0;
  reg.dissStage = {1, 1, 1, 1, 0};
  reg.alpha = {0.25, 1.0 / 3.0, 0.5, 1.0, 0.0};
  reg.rkWeight = {1.0 / 6.0, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0, 0.0};
  reg.rkFraction = {0.0, 0.5, 0.5, 1.0, 0.0};
  reg.beta = {1.0, 0.0, 0.0, 0.0, 0.0};
  reg.cfl = 1.5;
  // Flow and turbulence values differ here and for the CFL number, so the tests can see which of
  // the two ends up in turbCfl and turbSmoocf.
  reg.smoocf = -1.0;
  reg.turbCfl = 5.0;
  reg.turbSmoocf = 0.8;
  return g;
}

TEST(TurbDeriveSettings, StageSetFollowsTheFlowSchemeOnlyForClassicalRungeKutta) {
  {
    SCOPED_TRACE("classical Runge-Kutta: the flow's set, CFL and smoothing replace the input");
    Global g = turbulentCase(1);
    g.timedis = 2;
    turbDeriveSettings(g);
    const Region& reg = regionOf(g, 1);
    EXPECT_EQ(g.turbNStages, 4);
    EXPECT_EQ(reg.turbDissStage, reg.dissStage);
    EXPECT_EQ(reg.turbAlpha, reg.alpha);
    EXPECT_EQ(reg.turbRkWeight, reg.rkWeight);
    EXPECT_EQ(reg.turbRkFraction, reg.rkFraction);
    EXPECT_EQ(reg.turbBeta, reg.beta);
    EXPECT_EQ(reg.turbCfl, 1.5);
    EXPECT_EQ(reg.turbSmoocf, -1.0);
  }
  {
    SCOPED_TRACE("hybrid scheme: the fixed five-stage set, input CFL and smoothing kept");
    Global g = turbulentCase(1);
    g.timedis = 1;
    turbDeriveSettings(g);
    const Region& reg = regionOf(g, 1);
    // The count must not follow g.nStages, which is 4 in this case.
    EXPECT_EQ(g.turbNStages, 5);
    EXPECT_EQ(reg.turbDissStage, (std::array<int, 5>{1, 0, 1, 0, 1}));
    EXPECT_EQ(reg.turbAlpha, (std::array<double, 5>{0.2742, 0.2067, 0.502, 0.5142, 1.0}));
    EXPECT_EQ(reg.turbBeta, (std::array<double, 5>{1.0, 0.0, 0.56, 0.0, 0.44}));
    // An empty initialiser gives five zeros; the flow's nonzero weights must not leak into this
    // scheme.
    EXPECT_EQ(reg.turbRkWeight, (std::array<double, 5>{}));
    EXPECT_EQ(reg.turbCfl, 5.0);
    EXPECT_EQ(reg.turbSmoocf, 0.8);
  }
}

TEST(TurbDeriveSettings, ModelSetsEquationCountsOnEveryLevel) {
  struct Case {
    int turbModel, nTurbEq, nTurbGrad;
    double cw1;
  };
  // cw1 = cb1 / kappa^2 + (1 + cb2) / sigma; a region without a model keeps its value
  const Case cases[] = {{2, 1, 3, 0.1355 / (0.41 * 0.41) + 1.622 / (2.0 / 3.0)}, {1, 0, 0, -7.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turbModel);
    Global g = turbulentCase(3, c.turbModel);
    turbDeriveSettings(g);
    const Region& reg = regionOf(g, 1);
    // With model 2 this is 0.1355 / 0.1681 + 1.622 * 1.5 = 0.806 + 2.433, about 3.239; with model
    // 1 the marker -7 stays.
    EXPECT_DOUBLE_EQ(reg.cw1, c.cw1);
    for (const Level& l : reg.level) {
      EXPECT_EQ(l.nTurbEq, c.nTurbEq);
      EXPECT_EQ(l.nTurbGrad, c.nTurbGrad);
    }
  }
}

TEST(TurbAllocateRegionLevels, ArraysSpanAllCellsAndDualTimeArraysOnlyOnLevelOne) {
  struct Case {
    const char* what;
    int flowType, solverType;
    bool dualTime;
  };
  // Dual time needs flowType 1 together with solverType 2; the middle case shows that unsteady
  // flow alone does not bring the extra arrays.
  const Case cases[] = {{"steady", 0, 1, false}, {"explicit unsteady", 1, 1, false}, {"dual time", 1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = turbulentCase(2);
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    turbDeriveSettings(g);
    turbAllocateRegionLevels(g, 1);
    const Region& reg = regionOf(g, 1);
    for (int lev = 1; lev <= 2; ++lev) {
      const Level& l = levelOf(reg, lev);
      // cells (1-nd, 1-nd, 1-nd) .. (ni+nd, nj+nd, nk+nd) with nd = 2
      const long long di = l.icells + 4, dij = di * (l.jcells + 4);
      // Cell (1,1,1) has index 1. For 8 x 6 x 4 cells di = 12 and dij = 120, so lo = -1 - 24 - 240
      // = -265 and hi = 10 + 84 + 600 = 694, which spans 960 = 12 * 10 * 8 cells.
      const long long lo = -1 - 2 * di - 2 * dij;
      const long long hi = (l.icells + 2) + (l.jcells + 1) * di + (l.kcells + 1) * dij;
      for (const RealArray* a : {&l.turbVar, &l.turbVarOld, &l.turbRhs, &l.turbDiss, &l.turbJac, &l.turbGrad}) {
        ASSERT_TRUE(a->allocated());
        EXPECT_EQ(a->lo2(), lo);
        EXPECT_EQ(a->hi2(), hi);
      }
      EXPECT_EQ(l.turbVar.hi1(), 1);
      EXPECT_EQ(l.turbGrad.hi1(), 3);
      ASSERT_TRUE(l.wallDist.allocated());
      EXPECT_EQ(l.wallDist.lo(), lo);
      EXPECT_EQ(l.wallDist.hi(), hi);
      // The Jacobian must start at zero in dummy cells too; ASSERT ends the test at the first bad
      // value instead of reporting each cell.
      for (double v : l.turbJac.storage()) ASSERT_EQ(v, 0.0);
      for (const RealArray* a : {&l.turbVarN, &l.turbVarNm1, &l.turbVarNm2, &l.turbTimeSource})
        EXPECT_EQ(a->allocated(), c.dualTime && lev == 1) << "level " << lev;
    }
  }
}

TEST(AllocateMemory, TurbulenceArraysOnlyInNavierStokesRegionsWithAModel) {
  struct Case {
    int flowModel, turbModel;
    bool arrays;
  };
  // Each of the last two cases breaks one condition only, so neither the flow model nor the
  // turbulence model is enough by itself.
  const Case cases[] = {{1, 2, true}, {0, 2, false}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flowModel " << c.flowModel << ", turbModel " << c.turbModel);
    Global g = turbulentCase(1, c.turbModel);
    // Set before the derivation, so that it and the allocation see the same flow model.
    regionOf(g, 1).flowModel = c.flowModel;
    turbDeriveSettings(g);
    allocateMemory(g);
    const Level& l = levelOf(regionOf(g, 1), 1);
    EXPECT_EQ(l.turbVar.allocated(), c.arrays);
    EXPECT_EQ(l.wallDist.allocated(), c.arrays);
  }
}

TEST(TurbAllocateExchangeBuffers, RejectsConnectionTypes40And50OnOneProcessor) {
  for (int type : {BC_CONNECT, BC_PERIODIC, BC_CONNECT40, BC_CONNECT50}) {
    Global g = cutBlockCase(test::cutAlongI(2));
    // Retypes the connection patches in all regions and on all levels, so both sides of the cut
    // carry the same type.
    for (Region& reg : g.regions)
      for (Level& l : reg.level)
        for (Patch& p : l.patch)
          if (p.bcType == BC_CONNECT) p.bcType = type;
    auto [code, text] = stopOf([&] { turbAllocateExchangeBuffers(g, 1); });
    // The plain and the periodic connection must pass without a stop, which shows as code 0.
    const bool rejected = type == BC_CONNECT40 || type == BC_CONNECT50;
    EXPECT_EQ(code, rejected ? ERR_UNKNOWN_BC_TYPE : 0) << type;
    // sources on this processor: no buffer, no message number
    EXPECT_EQ(g.turbMsgCount, 0);
    for (const Patch& p : levelOf(regionOf(g, 1), 1).patch) EXPECT_FALSE(p.turbRecvBuf.allocated());
  }
}

}  // namespace
}  // namespace vorn
