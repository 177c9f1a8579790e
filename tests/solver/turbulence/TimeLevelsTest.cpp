#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "CaseBuilder.h"
#include "Routines.h"
#include "Turbulence.h"
#include "VariableSet.h"

namespace vorn::test {
namespace {

// The two variable sets the time levels work on: the five flow variables and
// the turbulence model's one.
struct SetCase {
  const char* name;
  const VariableSet* set;
  int components;
};
const SetCase kSets[] = {{"flow", &kFlowVariables, 5}, {"turbulence", &kTurbulenceVariables, 1}};

// One Navier-Stokes region with the Spalart-Allmaras arrays and the time
// levels of dual time stepping of both sets, every cell of volume 0.5 (0.4 at
// the time level n, 0.3 at n-1) and each component of each cell its own value
// (1e-4 n + component).
Global dualTimeCase() {
  Region reg = flowRegion(2, 3, 2, boxGrid(1.0, 1.0, 1.0), FlowCase{.flowModel = 1});
  addSpalartAllmaras(reg, true);
  reg.curLevel = 1;
  Level& l = reg.level[0];
  allocateCells(reg, 1, l.volOld);
  allocateCells(reg, 1, l.volNm1);
  for (RealArray* a : {&l.cvn, &l.cvnm1, &l.cvnm2, &l.timeSource}) allocateCells(reg, 1, *a, 5);
  l.vol.fill(0.5);
  l.volOld.fill(0.4);
  l.volNm1.fill(0.3);
  for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) {
    l.turbVar(1, n) = 1e-4 * n;
    for (int m = 1; m <= 5; ++m) l.cv(m, n) = 1e-4 * n + (m - 1);
  }
  Global g = makeGlobal({reg});
  g.curLevel = 1;
  g.deltaT = 0.01;
  g.flowType = 1;
  g.solverType = 2;
  // The stored levels one step apart, as in every step after the first two.
  g.timeLevelGap = 0.01;
  return g;
}

// Calls f(component, cell) for every component of every cell of level 1.
template <typename F>
void forEachValue(const Region& reg, int components, F&& f) {
  for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n)
    for (int m = 1; m <= components; ++m) f(m, n);
}

TEST(TimeLevels, StoreIntoTheLevelOfTheIndex) {
  const std::pair<int, RealArray Level::*VariableSet::*> cases[] = {
      {0, &VariableSet::levelN}, {1, &VariableSet::levelNm1}, {2, &VariableSet::levelNm2}, {7, &VariableSet::levelNm2}};
  for (const SetCase& s : kSets)
    for (const auto& [index, target] : cases) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(index));
      Global g = dualTimeCase();
      storeTimeLevel(g, *s.set, index);
      const Level& l = g.regions[0].level[0];
      for (RealArray Level::*VariableSet::*level : {&VariableSet::levelN, &VariableSet::levelNm1, &VariableSet::levelNm2})
        forEachValue(g.regions[0], s.components, [&](int m, int n) {
          EXPECT_EQ((l.*(s.set->*level))(m, n), level == target ? (l.*(s.set->values))(m, n) : 0.0) << m << " " << n;
        });
    }
}

// After the shift n, n-1, n-2 hold the last iterate, the former n and the
// former n-1, dummy cells included.
TEST(TimeLevels, ShiftMovesEveryLevelOnByOne) {
  for (const SetCase& s : kSets) {
    SCOPED_TRACE(s.name);
    Global g = dualTimeCase();
    Region& reg = g.regions[0];
    Level& l = reg.level[0];
    const VariableSet& v = *s.set;
    forEachValue(reg, s.components, [&](int m, int n) {
      (l.*v.levelN)(m, n) = 1.0 + n + 10.0 * m;
      (l.*v.levelNm1)(m, n) = 2.0 + n + 10.0 * m;
      (l.*v.levelNm2)(m, n) = 3.0 + n + 10.0 * m;
    });
    shiftTimeLevels(reg, v);
    forEachValue(reg, s.components, [&](int m, int n) {
      EXPECT_EQ((l.*v.levelN)(m, n), 1e-4 * n + (s.components == 5 ? m - 1 : 0));
      EXPECT_EQ((l.*v.levelNm1)(m, n), 1.0 + n + 10.0 * m);
      EXPECT_EQ((l.*v.levelNm2)(m, n), 2.0 + n + 10.0 * m);
    });
  }
}

// Interior cells only: w^n + (3 w^n - 4 w^(n-1) + w^(n-2)) / 2 with 3, 2
// and 4 gives 3 + (9 - 8 + 4) / 2 = 5.5.
TEST(TimeLevels, ExtrapolationOfTheInteriorCells) {
  for (const SetCase& s : kSets) {
    SCOPED_TRACE(s.name);
    Global g = dualTimeCase();
    Region& reg = g.regions[0];
    Level& l = reg.level[0];
    const VariableSet& v = *s.set;
    (l.*v.levelN).fill(3.0);
    (l.*v.levelNm1).fill(2.0);
    (l.*v.levelNm2).fill(4.0);
    (l.*v.values).fill(-1.0);
    extrapolateTimeLevels(reg, v);
    forEachCell(reg, 1, [&](int i, int j, int k, int n) {
      for (int m = 1; m <= s.components; ++m)
        EXPECT_EQ((l.*v.values)(m, n), isInterior(l, i, j, k) ? 5.5 : -1.0) << i << j << k << m;
    });
  }
}

// The backward difference over the stored levels as they lie: exact for a
// quadratic in time where the step is at most 1 + sqrt(2) times the time
// between the levels, and for a straight line where it is longer, where both
// levels hold the same state and in the steps that grow from the start-up.
// Levels one step apart give 1.5, 2 and 0.5 exactly.
TEST(TimeLevels, BackwardDifferenceOfTheActualSpacing) {
  struct Case {
    double gap;
    bool firstOrderStep;
    int exactTo;  // the degree of the polynomials it differentiates exactly
  };
  const Case cases[] = {{0.01, false, 2},  {0.006, false, 2}, {0.02, false, 2}, {0.0042, false, 2},
                        {0.004, false, 1}, {0.0, false, 1},   {0.006, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gap) + (c.firstOrderStep ? " growing" : ""));
    Global g = dualTimeCase();
    g.timeLevelGap = c.gap;
    g.firstOrderStep = c.firstOrderStep;
    const BackwardDifference d = backwardDifference(g);
    // Level n at 0, n-1 at -gap, the new level at deltaT.
    const double tnm1 = -c.gap, t1 = g.deltaT;
    for (int degree = 0; degree <= 2; ++degree) {
      auto w = [degree](double t) { return std::pow(1.0 + t, degree); };
      const double dwdt = degree * std::pow(1.0 + t1, degree - 1);
      const double difference = (d.now * w(t1) - d.n * w(0.0) + d.nm1 * w(tnm1)) / g.deltaT;
      if (degree <= c.exactTo)
        EXPECT_NEAR(difference, dwdt, 1e-9) << degree;
      else
        EXPECT_GT(std::abs(difference - dwdt), 1e-3) << degree;
    }
  }
  const BackwardDifference d = backwardDifference(dualTimeCase());
  EXPECT_EQ(d.now, 1.5);
  EXPECT_EQ(d.n, 2.0);
  EXPECT_EQ(d.nm1, 0.5);
}

// The stored-level part of the backward difference, with dt = 0.01, w^n = 3
// and w^(n-1) = 2: static grid, one volume V = 0.5 for every level,
// (2 / dt) 3 V - (0.5 / dt) 2 V = 300 - 50 = 250; moving grid, each level with
// its own volume, V(n) = 0.4 and V(n-1) = 0.3: 240 - 30 = 210.
TEST(TimeLevels, UnsteadySourceOfTheStoredLevels) {
  for (const SetCase& s : kSets)
    for (const auto& [moving, source] : {std::pair{0, 250.0}, std::pair{1, 210.0}}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(moving));
      Global g = dualTimeCase();
      Region& reg = g.regions[0];
      reg.movingGrid = moving;
      Level& l = reg.level[0];
      const VariableSet& v = *s.set;
      (l.*v.levelN).fill(3.0);
      (l.*v.levelNm1).fill(2.0);
      unsteadySource(g, reg, v);
      forEachValue(reg, s.components, [&](int m, int n) { EXPECT_NEAR((l.*v.timeSource)(m, n), source, 1e-11); });
    }
}

// With the current-iterate term of turbSourceTerms a field constant in time
// (w = w^n = w^(n-1) = 3) leaves the residual unchanged on a static grid and
// adds w (3 V - 4 V(n) + V(n-1)) / (2 dt) = 3 x 10 = 30 on a moving one, the
// volume change that the grid fluxes of the step balance.
TEST(TurbTimeLevels, UnsteadySourceAndTheCurrentIterate) {
  for (const auto& [moving, netConstant] : {std::pair{0, 0.0}, std::pair{1, 30.0}}) {
    SCOPED_TRACE(moving);
    Global g = dualTimeCase();
    Region& reg = g.regions[0];
    reg.movingGrid = moving;
    reg.turbModel = 3;  // no model source: the physical-time term alone
    Level& l = reg.level[0];
    l.turbVarN.fill(3.0);
    l.turbVarNm1.fill(3.0);
    unsteadySource(g, reg, kTurbulenceVariables);
    l.turbVar.fill(3.0);
    l.turbRhs.fill(7.0);
    g.dualTimeSource = 1;
    turbSourceTerms(g, reg);
    for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) EXPECT_NEAR(l.turbRhs(1, n), 7.0 + netConstant, 1e-11);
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
