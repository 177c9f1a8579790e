// Run dispatch (driver choice, limits, elapsed-time line) and the end of a run.
#include <gtest/gtest.h>

#include <regex>

#include "CaseBuilder.h"
#include "Monitor.h"
#include "RunDrivers.h"
#include "TestUtil.h"

namespace vorn {
namespace {

// Records which stand-in driver ran and with which arguments.
struct DriverCall {
  std::string name;
  double timeSpan = 0.0;
  int nIter = 0;
};
DriverCall lastCall;

// Replaces the drivers with stand-ins that return at once; restores them after.
struct StandInDrivers {
  RunDrivers saved = runDrivers();
  StandInDrivers() {
    lastCall = {};
    // An argument that a driver does not take is recorded as zero, so one comparison of all three
    // fields serves every driver.
    runDrivers().multigrid = [](Global&, int n) { lastCall = {"multigrid", 0.0, n}; };
    runDrivers().timeStepping = [](Global&, double t, int n) { lastCall = {"timeStepping", t, n}; };
    runDrivers().dualMultigrid = [](Global&, double t) { lastCall = {"dualMultigrid", t, 0}; };
    runDrivers().dualTimeStepping = [](Global&, double t) { lastCall = {"dualTimeStepping", t, 0}; };
  }
  // Also runs when an exception leaves the test, so later tests in the same process get the real
  // drivers back.
  ~StandInDrivers() { runDrivers() = saved; }
};

TEST(FlowSolver, PicksDriverByFlowTypeSchemeAndMultigrid) {
  StandInDrivers drivers;
  struct Case {
    int flowType, solverType, mgCycle;
    DriverCall expected;
  };
  // Steady cases (flow type 0) depend on mgCycle alone. Unsteady ones look at solverType first:
  // {1, 1, 1} still goes to timeStepping although multigrid is on, and only solverType 2 lets
  // mgCycle choose between the two dual drivers.
  const Case cases[] = {
      {0, 1, 1, {"multigrid", 0.0, 40}},    {0, 2, 2, {"multigrid", 0.0, 40}},
      {0, 1, 0, {"timeStepping", 2.5, 40}}, {0, 2, 0, {"timeStepping", 2.5, 40}},
      {1, 1, 1, {"timeStepping", 2.5, 40}}, {1, 1, 0, {"timeStepping", 2.5, 40}},
      {1, 2, 1, {"dualMultigrid", 2.5, 0}}, {1, 2, 0, {"dualTimeStepping", 2.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flowType << c.solverType << c.mgCycle);
    Global g;
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.mgCycle = c.mgCycle;
    // Without this reset, a case that ran no driver could pass on the record of the case before
    // it.
    lastCall = {};
    test::captureStdout([&] { flowSolver(g, 2.5, 40); });
    EXPECT_EQ(lastCall.name, c.expected.name);
    EXPECT_EQ(lastCall.timeSpan, c.expected.timeSpan);
    EXPECT_EQ(lastCall.nIter, c.expected.nIter);
  }
}

TEST(FlowSolver, PrintsElapsedTimeAtEveryVerbosity) {
  StandInDrivers drivers;
  const std::regex line(
      "\nElapsed time for this run:  [0-9]\\.[0-9]{5}E[-+][0-9]{2} sec\\. \\(average over     1 processors\\)\n");
  for (int verb : {0, 1, 2}) {
    SCOPED_TRACE(verb);
    Global g;
    g.verbLevel = verb;
    const std::string out = test::captureStdout([&] { flowSolver(g, 0.0, 10); });
    // regex_match must cover the whole output, so any extra text at a higher verbosity fails too.
    EXPECT_TRUE(std::regex_match(out, line)) << out;
  }
}

TEST(FlowSolver, StopsWhenNothingIsLeftToDo) {
  StandInDrivers drivers;
  // Turns the error stop into an exception, so that its code and text can be checked without
  // losing the process.
  test::ErrorStopThrows throws;
  struct Case {
    int flowType;
    double timeSpan;
    int nIter;
    int code;
    std::string text;
  };
  const Case cases[] = {
      {0, 5.0, 0, ERR_ITERATION_BEYOND_MAXITER,
       "iteration number is higher than the max. allowed one. Current iteration is=    120 but max. iteration "
       "is=    120"},
      {0, 5.0, -3, ERR_ITERATION_BEYOND_MAXITER,
       "iteration number is higher than the max. allowed one. Current iteration is=    120 but max. iteration "
       "is=    120"},
      {1, 0.0, 10, ERR_TIME_BEYOND_MAXTIME,
       "current time is later than the max. simulation time. Current time is=  2.50000E-02 but max. time is=  "
       "2.00000E-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Global g;
    g.flowType = c.flowType;
    // Every case sits at its iteration limit and past its time limit at once, so the expected code
    // shows which of the two the solver went by. These values also supply the numbers in the
    // message: 0.025 prints as 2.50000E-02.
    g.iter = g.maxIter = 120;
    g.physTime = 0.025;
    g.maxTime = 0.02;
    lastCall = {};
    try {
      flowSolver(g, c.timeSpan, c.nIter);
      // Reached only if flowSolver returns; the failure is recorded and the remaining cases still
      // run.
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStopException& e) {
      EXPECT_EQ(e.code, c.code);
      EXPECT_EQ(e.text, c.text);
    }
    EXPECT_EQ(lastCall.name, "");  // no driver ran
  }
  // An unsteady run is bounded by time only, a steady one by iterations only.
  Global g;
  // Zero iterations with time left must run here, the reverse of the first case above. The loop
  // left lastCall empty, so the name can only come from this call.
  g.flowType = 1;
  g.solverType = 1;
  test::captureStdout([&] { flowSolver(g, 1.0, 0); });
  EXPECT_EQ(lastCall.name, "timeStepping");
}

TEST(FlowSolverDeathTest, ErrorStopEndsTheProcessWithStatusOne) {
  // The threadsafe style starts the test binary afresh for the child process instead of only
  // forking it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Global g;
  g.iter = g.maxIter = 7;
  // ErrorStopThrows is not in place here, so the real error stop ends the child. The empty pattern
  // accepts any stderr output.
  EXPECT_EXIT(test::captureStdout([&] { flowSolver(g, 0.0, 0); }), testing::ExitedWithCode(1), "");
}

TEST(EndFlowSolver, ClosesHistoryFilesAndPrintsClosingLine) {
  test::TempDir dir;
  // The history file is read back below by its bare name, so the working directory must be the
  // temporary one.
  test::InDirectory in(dir.path);
  for (int verb : {0, 1, 2}) {
    SCOPED_TRACE(verb);
    Global g;
    g.casename = "demo";
    g.converFormat = g.probeFormat = g.thrustFormat = PLOT_FORMAT_TECPLOT;
    g.thrustType = 1;
    g.verbLevel = verb;
    test::addFlowRegion(g, 1, 1, 1, test::boxGrid(1, 1, 1), {.bcType = 0, .flowModel = 1});
    g.nProbes = 1;
    g.probes.allocate(1, 1, 1, 4);
    g.probes(1, 1) = g.probes(1, 2) = g.probes(1, 3) = g.probes(1, 4) = 1;
    openConverFile(g);
    openProbeFile(g);
    openThrustFile(g);
    std::fputs("line\n", g.historyFiles.conver);  // buffered until closed
    const std::string out = test::captureStdout([&] { endFlowSolver(g); });
    EXPECT_EQ(out, verb == 0 ? "" : "\nProgram finished.\n\n");
    EXPECT_EQ(g.historyFiles.conver, nullptr);
    EXPECT_EQ(g.historyFiles.thrust, nullptr);
    EXPECT_EQ(g.historyFiles.probe[0], nullptr);
    const std::string conver = test::readFile("demo_rconv.tec");
    // Compares just the last five characters, the length of "line\n", so whatever the file holds
    // before them does not matter. Finding them shows that the buffer was flushed.
    EXPECT_EQ(conver.substr(conver.size() - 5), "line\n");
  }
}

}  // namespace
}  // namespace vorn
