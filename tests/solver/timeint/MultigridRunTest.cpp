// Whole runs of vnsolv through the multigrid and dual-time drivers: the stop
// on a diverging residual, and the start-up steps and step lengths of dual
// time stepping.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// Solution files written by a run besides the initial one.
std::vector<std::string> savedSolutions(const fs::path& dir, const std::string& name, const std::string& initial) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind(name + ".rsoa_", 0) == 0 && n != initial) files.push_back(n);
  }
  return files;
}

// Time and step of the unsteady convergence lines: "(1PE12.5,9E13.4)".
struct TimeLine {
  double time, step;
};
std::vector<TimeLine> timeLines(const std::string& out) {
  std::vector<TimeLine> lines;
  std::istringstream in(out);
  std::string s;
  while (std::getline(in, s)) {
    if (s.size() < 25 || s[2] != '.' || s[8] != 'E' || s[16] != '.' || s[21] != 'E') continue;
    lines.push_back({std::stod(s.substr(0, 12)), std::stod(s.substr(12, 13))});
  }
  return lines;
}

// Box case of two grid levels, started at Mach 0.5 against a farfield at
// Mach 0.6, steady or with dual time stepping.
void writeFlowBox(const fs::path& dir, const std::string& numerics, bool unsteady, int cycle) {
  BoxOptions o;
  o.levels = 2;
  o.unsteady = unsteady;
  o.mach = 0.6;
  writeBoxCase(dir, numerics, o);
  editInput(dir / "box.rin", {{"CYCLE", std::to_string(cycle)}, {"PRNITER", "1"}});
  if (unsteady) editInput(dir / "box.rin", {{"SOLVERTYPE", "2"}, {"PRNTIME", "0.0"}});
}

const char* kUnstable = "CFL        500.0\nSMOOCF     -1.0\nDISCR      0\n";
// The same with the upwind scheme: the finest level of the cycles steps at
// CFL 500 too, and its density residual is the first to leave the numbers
// (the central scheme's finest level of cycles without smoothing steps at
// CFL 2.4 at most, and its coarse levels' states stop the run on the mass
// flows first).
const char* kUnstableFinest = "CFL        500.0\nSMOOCF     -1.0\nDISCR      1\n";

TEST(MultigridRun, DivergenceStopsWithErrorAfterTheLinesOfTheCycle) {
  for (int cycle : {1, 2}) {
    SCOPED_TRACE(cycle);
    TempDir dir;
    writeFlowBox(dir.path, kUnstableFinest, false, cycle);
    const RunResult r = vnsolv(dir.path, "box");
    EXPECT_EQ(r.status, 1) << r.out;
    const int iter = divergedIteration(r.out);
    ASSERT_GE(iter, 0) << r.out;
    const auto lines = convergenceLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    EXPECT_EQ(lines.back().iter, iter);
    EXPECT_EQ(r.out.find("Saving flow solution ..."), std::string::npos);
    EXPECT_TRUE(savedSolutions(dir.path, "box", "box.rsoa_000000").empty());
  }
}

TEST(DualTimeRun, DivergenceOfAnInnerIterationStopsWithTheTime) {
  for (int cycle : {0, 1}) {
    SCOPED_TRACE(cycle);
    TempDir dir;
    writeFlowBox(dir.path, kUnstable, true, cycle);
    // Saves at the end only: the steps that grow from the start-up are short
    // enough for the cycles to converge a first one at CFL 500.
    editInput(dir.path / "box.rin", {{"TIMESTEP", "1.0e-3"}, {"MAXTIME", "1.0e-2"}, {"WRITIME", "1.0"}});
    const RunResult r = vnsolv(dir.path, "box");
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string error = "ERROR (proc. 00000) - quantity out of range: density residual, time=";
    const std::size_t err = r.out.find(error);
    ASSERT_NE(err, std::string::npos) << r.out;
    const double time = std::stod(r.out.substr(err + error.size(), 12));
    // The monitoring line of the step that diverged comes first, with the
    // time at its start.
    const auto lines = timeLines(r.out);
    ASSERT_FALSE(lines.empty()) << r.out;
    EXPECT_DOUBLE_EQ(lines.back().time, time);
    EXPECT_TRUE(savedSolutions(dir.path, "box", "box.rsoa_0.00000E+00").empty());
  }
}

struct StepCase {
  const char* name;
  int cycle;
  const char* timeStep;
  const char* maxTime;
  std::vector<double> times;  // ends of the last implicit steps, from a multiple of TIMESTEP on
  double firstStep;           // length of the first implicit step when known, else 0
  std::size_t growing;        // the steps before those of `times`
};

class DualTimeSteps : public ::testing::TestWithParam<StepCase> {};

// The two explicit start-up steps take at most a third of the span each. The
// implicit steps grow from them, each at most 1 + sqrt(2) times the one
// before (the first against the start-up's steps) and none longer than
// TIMESTEP, to a whole multiple of TIMESTEP (or the end of the span); the
// others are TIMESTEP long, the last cut by the end of the span.
TEST_P(DualTimeSteps, EndOnMultiplesOfTheTimeStep) {
  const StepCase c = GetParam();
  TempDir dir;
  writeFlowBox(dir.path, kCentralNumerics, true, c.cycle);
  editInput(dir.path / "box.rin", {{"TIMESTEP", c.timeStep}, {"MAXTIME", c.maxTime}, {"WRITIME", "1.0"}});
  const RunResult r = vnsolv(dir.path, "box");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto lines = timeLines(r.out);
  ASSERT_EQ(lines.size(), c.growing + c.times.size()) << r.out;
  const double timeStep = std::stod(c.timeStep);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n >= c.growing) {
      EXPECT_NEAR(lines[n].time, c.times[n - c.growing], 1e-5 * c.times[n - c.growing]) << "step " << n + 1;
    }
    EXPECT_GT(lines[n].step, 0.0);
    EXPECT_LE(lines[n].step, timeStep * (1.0 + 1e-4)) << "step " << n + 1;
    // Each step at most 2.414 times the one before; the start-up's two
    // steps before the first are of about the same length (printed to five
    // digits).
    const double before = n > 0 ? lines[n - 1].step : 0.5 * (lines[0].time - lines[0].step);
    EXPECT_LE(lines[n].step, 2.4142 * before * (n > 0 ? 1.0001 : 1.05)) << "step " << n + 1;
    if (n > 0) {
      EXPECT_NEAR(lines[n].step, lines[n].time - lines[n - 1].time, 1e-4 * lines[n].step);
    }
  }
  if (c.firstStep > 0.0) {
    EXPECT_NEAR(lines[0].step, c.firstStep, 1e-4 * c.firstStep);
  }
  EXPECT_NE(r.out.find("\nSaving flow solution ...\n\nElapsed"), std::string::npos) << r.out;
  EXPECT_EQ(savedSolutions(dir.path, "box", "box.rsoa_0.00000E+00").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DualTimeSteps,
                         ::testing::Values(
                             // The CFL-limited start-up steps end well before 1e-3
                             // (5.5e-5 s each): two steps grow from them to 1e-3.
                             StepCase{"landing", 0, "1.0e-3", "3.0e-3", {1.0e-3, 2.0e-3, 3.0e-3}, 0.0, 2},
                             StepCase{"landingMultigrid", 1, "1.0e-3", "3.0e-3", {1.0e-3, 2.0e-3, 3.0e-3}, 0.0, 2},
                             // The span ends before two CFL-limited steps: three steps of a third.
                             StepCase{"shortSpan", 0, "1.0", "1.0e-5", {1.0e-5}, 1.0e-5 / 3.0, 0},
                             StepCase{"shortSpanMultigrid", 1, "1.0", "1.0e-5", {1.0e-5}, 1.0e-5 / 3.0, 0},
                             // The end of the span cuts the last step short.
                             StepCase{"lastStepCut", 0, "1.0e-3", "2.5e-3", {1.0e-3, 2.0e-3, 2.5e-3}, 0.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test
