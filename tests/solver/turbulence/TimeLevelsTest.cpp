#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// One Navier-Stokes region with the Spalart-Allmaras arrays and the time
// levels of dual time stepping, every cell of volume 0.5 (0.4 at the time
// level n, 0.3 at n-1) and nu~ differing from cell to cell.
Global dualTimeCase() {
  Region reg = flowRegion(2, 3, 2, boxGrid(1.0, 1.0, 1.0), FlowCase{.flowModel = 1});
  addSpalartAllmaras(reg, true);
  reg.curLevel = 1;
  Level& l = reg.level[0];
  allocateCells(reg, 1, l.volOld);
  allocateCells(reg, 1, l.volNm1);
  l.vol.fill(0.5);
  l.volOld.fill(0.4);
  l.volNm1.fill(0.3);
  for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) l.turbVar(1, n) = 1e-4 * n;
  Global g = makeGlobal({reg});
  g.curLevel = 1;
  g.deltaT = 0.01;
  g.flowType = 1;
  g.solverType = 2;
  return g;
}

TEST(TurbTimeLevels, StoreIntoTheLevelOfTheIndex) {
  struct Case {
    int index;
    RealArray Level::*target;
  };
  const Case cases[] = {{0, &Level::turbVarN}, {1, &Level::turbVarNm1}, {2, &Level::turbVarNm2}, {7, &Level::turbVarNm2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Global g = dualTimeCase();
    turbStoreTimeLevel(g, c.index);
    const Level& l = g.regions[0].level[0];
    for (RealArray Level::*level : {&Level::turbVarN, &Level::turbVarNm1, &Level::turbVarNm2})
      for (int n = firstCell(g.regions[0], 1); n <= lastCell(g.regions[0], 1); ++n)
        EXPECT_EQ((l.*level)(1, n), level == c.target ? 1e-4 * n : 0.0) << n;
  }
}

// After the shift n, n-1, n-2 hold the last iterate, the former n and the
// former n-1, dummy cells included.
TEST(TurbTimeLevels, ShiftMovesEveryLevelOnByOne) {
  Global g = dualTimeCase();
  Region& reg = g.regions[0];
  Level& l = reg.level[0];
  for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) {
    l.turbVarN(1, n) = 1.0 + n;
    l.turbVarNm1(1, n) = 2.0 + n;
    l.turbVarNm2(1, n) = 3.0 + n;
  }
  turbShiftTimeLevels(reg);
  for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) {
    EXPECT_EQ(l.turbVarN(1, n), 1e-4 * n);
    EXPECT_EQ(l.turbVarNm1(1, n), 1.0 + n);
    EXPECT_EQ(l.turbVarNm2(1, n), 2.0 + n);
  }
}

// Interior cells only: w^n + (3 w^n - 4 w^(n-1) + w^(n-2)) / 2 with 3, 2
// and 4 gives 3 + (9 - 8 + 4) / 2 = 5.5.
TEST(TurbTimeLevels, ExtrapolationOfTheInteriorCells) {
  Global g = dualTimeCase();
  Region& reg = g.regions[0];
  Level& l = reg.level[0];
  l.turbVarN.fill(3.0);
  l.turbVarNm1.fill(2.0);
  l.turbVarNm2.fill(4.0);
  l.turbVar.fill(-1.0);
  turbExtrapolateTimeLevels(reg);
  forEachCell(reg, 1, [&](int i, int j, int k, int n) {
    EXPECT_EQ(l.turbVar(1, n), isInterior(l, i, j, k) ? 5.5 : -1.0) << i << j << k;
  });
}

// The stored-level part of the backward difference, with dt = 0.01, w^n = 3
// and w^(n-1) = 2: static grid, one volume V = 0.5 for every level,
// (2 / dt) 3 V - (0.5 / dt) 2 V = 300 - 50 = 250; moving grid, each level with
// its own volume, V(n) = 0.4 and V(n-1) = 0.3: 240 - 30 = 210. With the
// current-iterate term of turbSourceTerms a field constant in time
// (w = w^n = w^(n-1) = 3) leaves the residual unchanged on a static grid and
// adds w (3 V - 4 V(n) + V(n-1)) / (2 dt) = 3 x 10 = 30 on a moving one, the
// volume change that the grid fluxes of the step balance.
TEST(TurbTimeLevels, UnsteadySourceAndTheCurrentIterate) {
  struct Case {
    int moving;
    double source, netConstant;
  };
  const Case cases[] = {{0, 250.0, 0.0}, {1, 210.0, 30.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moving);
    Global g = dualTimeCase();
    Region& reg = g.regions[0];
    reg.movingGrid = c.moving;
    reg.turbModel = 3;  // no model source: the physical-time term alone
    Level& l = reg.level[0];
    l.turbVarN.fill(3.0);
    l.turbVarNm1.fill(2.0);
    turbUnsteadySource(g, reg);
    for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) EXPECT_NEAR(l.turbTimeSource(1, n), c.source, 1e-11);

    l.turbVarNm1.fill(3.0);
    turbUnsteadySource(g, reg);
    l.turbVar.fill(3.0);
    l.turbRhs.fill(7.0);
    g.dualTimeSource = 1;
    turbSourceTerms(g, reg);
    for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) EXPECT_NEAR(l.turbRhs(1, n), 7.0 + c.netConstant, 1e-11);
  }
}

// The physical-time term and the model sources belong to grid level 1 and
// to dual time stepping once its start-up is done.
TEST(TurbSourceTerms, OnlyOnLevelOneAndWithTheDualTimeSource) {
  struct Case {
    const char* label;
    int level, solverType, dualTimeSource;
    bool timeTerm, modelTerm;
  };
  const Case cases[] = {
      {"dual time, level 1", 1, 2, 1, true, true},
      {"dual-time start-up", 1, 2, 0, false, true},
      {"steady", 1, 0, 1, false, true},
      {"coarser level", 2, 2, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Global g = dualTimeCase();
    g.solverType = c.solverType;
    g.dualTimeSource = c.dualTimeSource;
    Region& reg = g.regions[0];
    reg.curLevel = c.level;
    reg.level.resize(2);
    reg.level[1] = reg.level[0];
    Level& l = reg.level[static_cast<std::size_t>(c.level - 1)];
    l.turbTimeSource.fill(1.0);
    l.turbRhs.fill(0.0);
    turbSourceTerms(g, reg);
    // Cell (1, 1, 1): nu~ = 1e-4 n, wall distance 1 and no velocity
    // gradients give a destruction term; a dummy cell gets the time term only.
    const int in = cellIndex(reg, 1, 1, 1, 1), dummy = cellIndex(reg, 1, 0, 1, 1);
    const double timeTerm = 1.5 / 0.01 * 0.5 * l.turbVar(1, dummy) - 1.0;
    EXPECT_EQ(l.turbRhs(1, dummy), c.timeTerm ? timeTerm : 0.0);
    const double timeTermIn = 1.5 / 0.01 * 0.5 * l.turbVar(1, in) - 1.0;
    const double model = l.turbRhs(1, in) - (c.timeTerm ? timeTermIn : 0.0);
    if (c.modelTerm)
      EXPECT_GT(model, 0.0);
    else
      EXPECT_EQ(model, 0.0);
  }
}

}  // namespace
}  // namespace vorn::test
