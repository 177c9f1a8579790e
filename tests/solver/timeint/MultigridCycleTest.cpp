// Order of the visits of V- and W-cycles: which level is smoothed with which
// forcing flags, where the transfers and prolongations happen, and where the
// turbulence model steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModError.h"
#include "Multigrid.h"
#include "TestUtil.h"

namespace vorn {
namespace {

std::string trace;

void record(const Global& g, const std::string& what) {
  if (!trace.empty()) trace += ' ';
  trace += what + std::to_string(g.curLevel);
  for (const Region& reg : g.regions) EXPECT_EQ(reg.curLevel, g.curLevel) << what;
}

// Steps: "S" a smoothing step (with "*" when it forms and adds the forcing
// term, "+" when it adds the term its level formed on the visit before), "T"
// the turbulence step, "D" residual, injection and restriction from the
// level, "P" a prolongation from the level.
const CycleSteps recordingSteps{
    [](Global& g, int& form, int& add) {
      if (form != 0) {
        EXPECT_NE(add, 0);
      }
      record(g, form != 0 ? "S*" : (add != 0 ? "S+" : "S"));
      form = 0;
    },
    [](Global& g) { record(g, "T"); },
    [](Global& g) { record(g, "D"); },
    [](Global& g) { EXPECT_EQ(trace.back(), static_cast<char>('0' + g.curLevel)); },
    [](Global&) {},
    [](Global& g) { record(g, "P"); },
};

Global cycleCase(int mgCycle, int startLevel, int nLevels) {
  Global g;
  g.mgCycle = mgCycle;
  g.startLevel = startLevel;
  g.curLevel = startLevel;
  g.nLevels = nLevels;
  g.timedis = 1;
  g.nRegions = 2;
  g.regions.resize(2);
  g.regions[1].active = 0;  // inactive regions follow the levels too
  for (Region& reg : g.regions) reg.curLevel = startLevel;
  return g;
}

struct CycleCase {
  int mgCycle, startLevel, nLevels;
  const char* expected;
};

class CycleOrder : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleOrder, VisitsLevelsInOrder) {
  const CycleCase& c = GetParam();
  Global g = cycleCase(c.mgCycle, c.startLevel, c.nLevels);
  trace.clear();
  runMultigridCycle(g, recordingSteps);
  EXPECT_EQ(trace, c.expected);
  EXPECT_EQ(g.curLevel, c.startLevel);
  for (const Region& reg : g.regions) EXPECT_EQ(reg.curLevel, c.startLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CycleOrder,
    ::testing::Values(CycleCase{1, 1, 4, "S1 D1 S*2 D2 S*3 D3 S*4 P4 P3 P2"},
                      // The second visit of a level keeps the forcing term of the first.
                      CycleCase{2, 1, 4,
                                "S1 D1 S*2 D2 S*3 D3 S*4 P4 S+3 D3 S*4 P4 P3 S+2 D2 S*3 D3 S*4 P4 S+3 D3 S*4 P4 P3 P2"},
                      CycleCase{2, 1, 3, "S1 D1 S*2 D2 S*3 P3 S+2 D2 S*3 P3 P2"},
                      CycleCase{3, 1, 3, "S1 D1 S*2 D2 S*3 P3 S+2 D2 S*3 P3 P2"},  // any value but 1 is a W-cycle
                      CycleCase{1, 1, 2, "S1 D1 S*2 P2"}, CycleCase{2, 1, 2, "S1 D1 S*2 P2"},
                      CycleCase{2, 2, 4, "S2 D2 S*3 D3 S*4 P4 S+3 D3 S*4 P4 P3"},  // grid sequencing on level 2
                      CycleCase{2, 3, 3, "S3"}),                                   // one level in use: one step
    [](const auto& info) {
      const CycleCase& c = info.param;
      return "cycle" + std::to_string(c.mgCycle) + "Level" + std::to_string(c.startLevel) + "Of" +
             std::to_string(c.nLevels);
    });

// The turbulence step follows the residual and the transfers of the start
// level (it overwrites the spectral radii that the residual reads); with one
// level in use it follows the smoothing step.
TEST(MultigridCycle, TurbulenceStepsOnTheStartLevelEveryTurbIterIterations) {
  struct Case {
    int startLevel, nLevels, iter;
    const char* expected;
  };
  const Case cases[] = {
      {1, 3, 0, "S1 D1 T1 S*2 D2 S*3 P3 S+2 D2 S*3 P3 P2"},
      {1, 3, 3, "S1 D1 S*2 D2 S*3 P3 S+2 D2 S*3 P3 P2"},
      {1, 3, 5, "S1 D1 T1 S*2 D2 S*3 P3 S+2 D2 S*3 P3 P2"},
      {2, 3, 10, "S2 D2 T2 S*3 P3"},
      {3, 3, 5, "S3 T3"},
      {3, 3, 4, "S3"},
  };
  for (const Case& c : cases) {
    Global g = cycleCase(2, c.startLevel, c.nLevels);
    g.turbOn = 1;
    g.turbIter = 5;
    g.iter = c.iter;
    trace.clear();
    runMultigridCycle(g, recordingSteps);
    EXPECT_EQ(trace, c.expected) << "start level " << c.startLevel << ", iter " << c.iter;
  }
}

TEST(MultigridCycle, OtherTimeSchemeStopsBeforeAnyStep) {
  Global g = cycleCase(1, 1, 3);
  g.timedis = 2;
  trace.clear();
  const test::Stop stop = test::stopOf([&] { runMultigridCycle(g, recordingSteps); });
  EXPECT_EQ(stop.code, ERR_OPTION_UNKNOWN);
  EXPECT_NE(stop.text.find("time stepping scheme."), std::string::npos);
  EXPECT_EQ(trace, "");
}

}  // namespace
}  // namespace vorn
