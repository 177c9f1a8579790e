// Output events of the drivers, the global time step and the grid-speed
// scaling of the Runge-Kutta step.
#include <gtest/gtest.h>

#include <vector>

#include "CaseBuilder.h"
#include "TimeInt.h"

namespace vorn {
namespace {

// Steps of fixed length from startTime; records at which step numbers each
// event fires.
struct EventRun {
  const char* name;
  double startTime, dt, prnTime, wriTime, probeTime;
  int steps;
  std::vector<int> print, save, probe;
};

class TimeEventsRun : public ::testing::TestWithParam<EventRun> {};

TEST_P(TimeEventsRun, FireAtMultiplesOfTheirIntervals) {
  const EventRun e = GetParam();
  Global g;
  g.startTime = e.startTime;
  g.physTime = e.startTime;
  g.deltaT = e.dt;
  g.prnTime = e.prnTime;
  g.wriTime = e.wriTime;
  g.probeWriTime = e.probeTime;
  g.thrustWriTime = e.probeTime;
  DriverState s;
  std::vector<int> print, save, probe;
  for (int n = 1; n <= e.steps; ++n) {
    s.runCount += 1;
    g.physTime = e.startTime + n * e.dt;
    OutputFlags f;
    timeEvents(g, s, f);
    if (f.print) print.push_back(n);
    if (f.save) save.push_back(n);
    if (f.probe) probe.push_back(n);
    EXPECT_EQ(f.thrust, f.probe);
  }
  EXPECT_EQ(print, e.print);
  EXPECT_EQ(save, e.save);
  EXPECT_EQ(probe, e.probe);
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeEventsRun,
                         ::testing::Values(
                             // the first step always prints; saves fall on 3e-5 and 6e-5 only
                             EventRun{"FirstStepPrints", 0.0, 1e-5, 2e-5, 3e-5, 0.0, 7, {1, 2, 4, 6}, {3, 6},
                                      {1, 2, 3, 4, 5, 6, 7}},
                             // within a tenth of a step counts as reached
                             EventRun{"WithinATenthOfAStep", 0.0, 0.99e-5, 5e-5, 5e-5, 5e-5, 6, {1, 5}, {5}, {1, 5}},
                             // steps longer than the interval: due every step, next times lag behind
                             EventRun{"StepsLongerThanTheInterval", 1.0, 3e-5, 1e-5, 1e-5, 1e-5, 3, {1, 2, 3},
                                      {1, 2, 3}, {1, 2, 3}},
                             // a continued run counts from its start time
                             EventRun{"ContinuedRun", 2e-4, 1e-5, 5e-5, 5e-5, 5e-5, 10, {1, 5, 10}, {5, 10},
                                      {1, 5, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IterationEvents, MultiplesOfTheIntervals) {
  Global g;
  g.prnIter = 10;
  g.wriIter = 25;
  g.probeWriIter = 1;
  g.thrustWriIter = 4;
  for (int it : {1, 4, 10, 25, 50, 100}) {
    g.iter = it;
    OutputFlags f;
    iterationEvents(g, f);
    EXPECT_EQ(f.print, it % 10 == 0) << it;
    EXPECT_EQ(f.save, it % 25 == 0) << it;
    EXPECT_TRUE(f.probe);
    EXPECT_EQ(f.thrust, it % 4 == 0) << it;
  }
}

// The global step is the smallest local step times the CFL number of each
// owned active region, at most timeStep; without owned regions timeStep.
TEST(GlobalTimeStep, SmallestCflScaledStepBoundedByTimeStep) {
  struct Case {
    double timeStep, local;
    std::vector<double> cfl;
    std::vector<int> active;
    double expected;
  };
  const Case cases[] = {
      {1e-3, 1e-5, {2.0, 3.0}, {1, 1}, 2e-5}, {1e-3, 1e-5, {2.0, 0.5}, {1, 1}, 0.5e-5},
      {1e-3, 1e-5, {2.0, 0.5}, {1, 0}, 2e-5},  // an inactive region does not count
      {1e-6, 1e-5, {2.0}, {1}, 1e-6},         {1e-6, 1e30, {2.0}, {0}, 1e-6},
  };
  for (const Case& c : cases) {
    Global g;
    g.timeStep = c.timeStep;
    g.deltaT = c.local;
    g.nRegions = static_cast<int>(c.cfl.size());
    g.regions.resize(c.cfl.size());
    for (std::size_t r = 0; r < c.cfl.size(); ++r) {
      g.regions[r].cfl = c.cfl[r];
      g.regions[r].active = c.active[r];
    }
    globalTimeStep(g);
    EXPECT_DOUBLE_EQ(g.deltaT, c.expected);
  }
}

// With the classical coefficient set the grid speeds go through the scales
// 2, 2, 1 and -2 of their values and return to them exactly afterwards.
TEST(RescaleGridFluxes, ClassicalStagesAndRestore) {
  Global g = test::flowCase(2, 3, 2, test::boxGrid(1.0, 1.0, 1.0));
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  g.nStages = 4;
  reg.alpha = {0.5, 0.5, 1.0, 0.16666666666666666, 0.0};
  reg.rkWeight = {1.0, 2.0, 2.0, 1.0, 0.0};
  for (RealArray* a : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) {
    a->allocate(l.xyz.lo2(), l.xyz.hi2());
    for (long long n = a->lo(); n <= a->hi(); ++n) (*a)(n) = 0.001 * static_cast<double>(n) + 0.3;
  }
  const RealArray g0 = l.gridSpeedI, g1 = l.gridSpeedJ, g2 = l.gridSpeedK;
  const double scale[4] = {2.0, 2.0, 1.0, -2.0};
  for (int k = 1; k <= 4; ++k) {
    reg.stage = k;
    rescaleGridFluxesStage(g, reg);
    for (long long n = g0.lo(); n <= g0.hi(); ++n) {
      ASSERT_NEAR(l.gridSpeedI(n), scale[k - 1] * g0(n), 1e-14) << "stage " << k;
      ASSERT_NEAR(l.gridSpeedK(n), scale[k - 1] * g2(n), 1e-14) << "stage " << k;
    }
  }
  rescaleGridFluxes(g, reg);
  for (long long n = g0.lo(); n <= g0.hi(); ++n) {
    ASSERT_NEAR(l.gridSpeedI(n), g0(n), 1e-15);
    ASSERT_NEAR(l.gridSpeedJ(n), g1(n), 1e-15);
    ASSERT_NEAR(l.gridSpeedK(n), g2(n), 1e-15);
  }
}

}  // namespace
}  // namespace vorn
