// Whole runs of vnsolv through the single-grid driver on small cases:
// preservation of uniform flow, the end of a run (normal, stop file,
// divergence), grid sequencing and the saves of explicit unsteady runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <set>
#include <string>

#include "CaseFiles.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {


namespace fs = std::filesystem;

struct FreeStreamCase {
  const char* name;
  int regions;
  const char* numerics;
};

class BumpFreeStream : public ::testing::TestWithParam<FreeStreamCase> {};

// Uniform flow through a distorted grid, one region or two connected ones,
// stays uniform for 100 iterations; as much mass leaves as enters.
TEST_P(BumpFreeStream, StaysUniform) {
  const FreeStreamCase c = GetParam();
  TempDir dir;
  writeBoxCase(dir.path, c.regions, c.numerics);
  const RunResult r = vnsolv(dir.path, "box");
  ASSERT_EQ(r.status, 0) << r.out;

  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty()) << r.out;
  const int last = lines.back().iter;
  char name[32];
  std::snprintf(name, sizeof name, "box.rsoa_%06d", last);
  const auto sol = readSolutionText(dir.path / name, c.regions);
  EXPECT_LE(largestRelativeChange(sol, kBumpFreeStream), 1e-12);
  // A run whose density does not change at all counts as converged and ends
  // early; every further iteration would repeat that step exactly.
  if (last != 100) {
    double drho = 0.0;
    for (const RegionSolution& s : sol)
      for (int k = 1; k <= s.nk; ++k)
        for (int j = 1; j <= s.nj; ++j)
          for (int i = 1; i <= s.ni; ++i)
            drho = std::max(drho, std::abs(s.cv[0][s.cell(i, j, k)] - kBumpFreeStream.rho));
    EXPECT_EQ(drho, 0.0) << "ended at iteration " << last;
  }
  for (const ConvergenceLine& l : lines) {
    ASSERT_EQ(l.values.size(), 6u);
    EXPECT_GT(l.values[4], 0.0);
    EXPECT_EQ(l.values[4], l.values[5]) << "mass in and out, iteration " << l.iter;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BumpFreeStream,
    ::testing::Values(FreeStreamCase{"central", 1, "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n"},
                      FreeStreamCase{"centralTwo", 2, "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n"},
                      FreeStreamCase{"smoothed", 1, "CFL        6.0\nSMOOCF     0.6\nDISCR      0\n"},
                      FreeStreamCase{"smoothedTwo", 2, "CFL        6.0\nSMOOCF     0.6\nDISCR      0\n"},
                      FreeStreamCase{"upwindTwo", 2, "CFL        6.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A normal end prints the elapsed time at every verbosity and the closing
// line at verbosities 1 and 2; the solution of the last iteration is saved.
TEST(DriverRun, NormalEndAtEveryVerbosity) {
  for (int verbosity : {0, 1, 2}) {
    TempDir dir;
    writeBoxCase(dir.path, 1, kCentralNumerics);
    editInput(dir.path / "box.rin", {{"MAXITER", "3"}});
    const RunResult r = vnsolv(dir.path, "box", verbosity);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Elapsed time for this run: "), std::string::npos) << verbosity;
    EXPECT_EQ(r.out.find("Program finished.") != std::string::npos, verbosity > 0) << verbosity;
    EXPECT_EQ(r.out.find("Saving flow solution ...") != std::string::npos, verbosity > 0) << verbosity;
    EXPECT_TRUE(fs::exists(dir.path / "box.rsoa_000003")) << verbosity;
  }
}

// A stop file created while the run iterates ends it at the next convergence
// line, with the solution of that iteration saved.
TEST(DriverRun, StopFileEndsRunAtNextConvergenceLine) {
  TempDir dir;
  writeBoxCase(dir.path, 1, kCentralNumerics);
  editInput(dir.path / "box.rin", {{"MAXITER", "999999"}, {"RESTOL", "1.0e-300"}});
  // The stop file appears once the convergence file holds a few lines (start-up
  // removes an older one); the watcher gives up after about a minute.
  const std::string watcher =
      "( n=0; while [ $n -lt 6000 ] && [ \"$(cat box_rconv.tec 2>/dev/null | wc -l)\" -lt 8 ]; do "
      "sleep 0.01; n=$((n+1)); done; touch STOP.txt ) & ";
  const RunResult r = run("{ " + watcher + program("vnsolv") + " box 1; s=$?; wait; exit $s; }", dir.path);
  EXPECT_EQ(r.status, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty());
  const int last = lines.back().iter;
  EXPECT_EQ(last % 10, 0);
  EXPECT_LT(last, 999999);
  char name[32];
  std::snprintf(name, sizeof name, "box.rsoa_%06d", last);
  EXPECT_TRUE(fs::exists(dir.path / name)) << name;
  const std::size_t save = r.out.find("Saving flow solution ...");
  ASSERT_NE(save, std::string::npos);
  EXPECT_NE(r.out.find("Elapsed time for this run: ", save), std::string::npos);
}

// A residual that is no longer a number ends the run with error 90 after the
// line of that iteration; nothing is saved.
TEST(DriverRun, DivergenceStopsWithError) {
  TempDir dir;
  writeBumpCase(dir.path);
  editInput(dir.path / "bump.rin", {{"CFL", "500.0"}, {"SMOOCF", "-1.0"}, {"PRNITER", "1"}, {"MAXITER", "500"}});
  const RunResult r = vnsolv(dir.path, "bump");
  EXPECT_EQ(r.status, 1) << r.out;
  const int iter = divergedIteration(r.out);
  ASSERT_GE(iter, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().iter, iter);
  EXPECT_EQ(r.out.find("Saving flow solution ..."), std::string::npos);
  for (const auto& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().rfind("bump.rsoa_", 0) == 0, e.path().filename() == "bump.rsoa_000000")
        << e.path();
  // The line of the diverged iteration is printed, but the convergence file
  // keeps only the lines of numbers, up to the iteration before.
  const std::string history = readFile(dir.path / "bump_rconv.tec");
  EXPECT_EQ(history.find("NaN"), std::string::npos);
  EXPECT_EQ(history.find("Inf"), std::string::npos);
  const auto fileLines = convergenceLines(history);
  ASSERT_FALSE(fileLines.empty());
  EXPECT_EQ(fileLines.back().iter, iter - 1);
}

// Unsteady runs that go wrong end with error 90 and save nothing: a gas
// without specific heat before any step, a state that is no longer a number
// (a negative density in the start solution) after the lines of that step,
// a step that cannot advance the time (CFL 0, or so small that the time never
// reaches its end) or saves closer than their stamps can tell apart before
// any step. Each run has a minute at most.
TEST(DriverRun, ExplicitUnsteadyFailuresStopWithError) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* error;  // the start of the error text
  };
  const auto setKey = [](const char* key, const char* value) {
    return [=](const fs::path& dir) { editInput(dir / "bump.rin", {{key, value}}); };
  };
  const Case cases[] = {
      {"CP 0", setKey("CP", "0.0"), "CP"},
      {"negative density",
       [](const fs::path& dir) {
         // row 1 of the conservative block: the densities, cell (5, 5, 4)
         std::vector<std::string> lines = linesOf(readFile(dir / "bump.rsoa_0.00000E+00"));
         std::istringstream in(lines.at(2));
         std::vector<std::string> rho{std::istream_iterator<std::string>(in), {}};
         rho.at(6 + 36 * (6 + 20 * 5)) = "-2.0";
         lines[2].clear();
         for (const std::string& v : rho) lines[2] += " " + v;
         std::string text;
         for (const std::string& l : lines) text += l + "\n";
         writeFile(dir / "bump.rsoa_0.00000E+00", text);
       },
       "density residual, time="},
      {"CFL 0", setKey("CFL", "0.0"), "time step= 0.00000E+00"},
      {"CFL 1e-30", setKey("CFL", "1.0e-30"), "time step= "},
      // Saves closer than their stamps tell apart: one file per step, for ever.
      {"WRITIME 1e-12", setKey("WRITIME", "1.0e-12"), "time between saves= 1.00000E-12"},
      // Dual time: a step lost in rounding, and one that would take more
      // steps than the step counter holds.
      {"dual time TIMESTEP 1e-300",
       [](const fs::path& dir) { editInput(dir / "bump.rin", {{"SOLVERTYPE", "2"}, {"TIMESTEP", "1.0e-300"}}); },
       "time step= 1.00000-300"},
      {"dual time TIMESTEP 1e-15",
       [](const fs::path& dir) { editInput(dir / "bump.rin", {{"SOLVERTYPE", "2"}, {"TIMESTEP", "1.0e-15"}}); },
       "time step= 1.00000E-15"},
      {"dual time TIMESTEP 1e-12 with every step saved",
       [](const fs::path& dir) {
         editInput(dir / "bump.rin", {{"SOLVERTYPE", "2"}, {"TIMESTEP", "1.0e-12"}, {"WRITIME", "0.0"}});
       },
       "time between saves= 1.00000E-12"},
      // Saves a step less than WRITIME apart fall below the stamp unit of
      // 1e-6 near the end time 1.
      {"dual time WRITIME 1.05e-6 with TIMESTEP 1e-7 up to 1 s",
       [](const fs::path& dir) {
         editInput(dir / "bump.rin",
                   {{"SOLVERTYPE", "2"}, {"TIMESTEP", "1.0e-7"}, {"MAXTIME", "1.0"}, {"WRITIME", "1.05e-6"}});
       },
       "time between saves= 9.50000E-07"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBumpCase(dir.path);
    makeExplicitUnsteady(dir.path, "0.5");
    editInput(dir.path / "bump.rin", {{"MAXTIME", "4.0e-5"}});
    c.spoil(dir.path);
    const RunResult r = run("timeout 60 " + program("vnsolv") + " bump 1", dir.path);
    EXPECT_EQ(r.status, 1) << c.name << "\n" << r.out;
    EXPECT_EQ(errorLine(r.out).rfind(std::string("ERROR (proc. 00000) - quantity out of range: ") + c.error, 0), 0u)
        << c.name << "\n" << errorLine(r.out);
    EXPECT_EQ(r.out.find("Saving flow solution ..."), std::string::npos) << c.name;
    for (const auto& e : fs::directory_iterator(dir.path)) {
      const std::string n = e.path().filename().string();
      EXPECT_TRUE(n.rfind("bump.rsoa_", 0) != 0 || n == "bump.rsoa_0.00000E+00") << c.name << ": " << n;
    }
  }
}

// Dual time saves fall on the first step that reaches their time, so saves
// WRITIME 1.5e-6 apart are at least 1.4e-6 apart with steps of 1e-7: their
// stamps (unit 1e-6 up to the end time 1) tell them apart, and the run
// starts. A stop file ends it after its first steps.
TEST(DriverRun, DualTimeAcceptsSavesTheirStampsTellApart) {
  TempDir dir;
  writeBumpCase(dir.path);
  makeExplicitUnsteady(dir.path, "0.5");
  editInput(dir.path / "bump.rin",
            {{"SOLVERTYPE", "2"}, {"TIMESTEP", "1.0e-7"}, {"MAXTIME", "1.0"}, {"WRITIME", "1.5e-6"}});
  std::string rin = readFile(dir.path / "bump.rin");
  addInputKey(rin, "# TIMESTEP", "MAXSUBITER", "2");
  writeFile(dir.path / "bump.rin", rin);
  const std::string watcher =
      "( n=0; while [ $n -lt 6000 ] && [ \"$(cat bump_rconv.tec 2>/dev/null | wc -l)\" -lt 5 ]; do "
      "sleep 0.01; n=$((n+1)); done; touch STOP.txt ) & ";
  const RunResult r =
      run("{ " + watcher + "timeout 120 " + program("vnsolv") + " bump 1; s=$?; wait; exit $s; }", dir.path);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Saving flow solution ..."), std::string::npos) << r.out;
}

// Settings a run cannot compute with are refused before any file is written,
// naming the key and its place. The solution of a steady iteration, and of an
// inner iteration of dual time stepping, moves by the CFL number times the
// local time step: a CFL number of 0, or one lost when added to 1, would
// report the unchanged start field as converged, or freeze the flow of every
// physical step, on the single grid and in multigrid cycles; a decimal comma
// ("0,5", of which the 0 alone would be read) is refused as it is read. A
// ratio of specific heats not above 1, or a reference state whose temperature
// cannot be squared (a specific heat or density so small, or a pressure so
// large), leaves no gas to compute with.
TEST(DriverRun, SettingsOutOfRangeAreRefused) {
  const std::string cfl = "File: ./box.rin, section # NUMERICS, key CFL, region 1";
  const std::string reference = "File: ./box.rin, section # REFERENCE";
  const std::string temperature =
      "reference temperature PRESS / (DENS R), R = CP (GAMMA - 1) / GAMMA, too large to compute with. " + reference;
  const struct {
    const char* key;
    const char* value;
    int levels;
    bool dualTime;
    std::string error;  // after "quantity out of range: "; for "0,5" the place after "cannot read from file. "
  } cases[] = {
      {"CFL", "0.0", 1, false, cfl},
      {"CFL", "1.0e-300", 1, false, cfl},
      {"CFL", "0,5", 1, false, cfl},
      {"CFL", "0.0", 2, false, cfl},
      {"CFL", "1.0e-300", 2, false, cfl},
      {"CFL", "0,5", 2, false, cfl},
      {"CFL", "0.0", 1, true, cfl},
      {"CFL", "1.0e-300", 2, true, cfl},
      {"GAMMA", "1.0", 1, false, "GAMMA not above 1. " + reference + ", key GAMMA"},
      {"GAMMA", "0.5", 1, false, "GAMMA not above 1. " + reference + ", key GAMMA"},
      {"CP", "0.0", 1, false, "CP not a positive number. " + reference + ", key CP"},
      {"CP", "1.0e-300", 1, false, temperature},
      {"DENS", "1.0e-300", 1, false, temperature},
      {"PRESS", "1.0e300", 1, true, temperature},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value + ", levels " + std::to_string(c.levels) +
                 (c.dualTime ? ", dual time" : ""));
    TempDir dir;
    BoxOptions o;
    o.parts = 2;
    o.levels = c.levels;
    o.unsteady = c.dualTime;
    writeBoxCase(dir.path, kCentralNumerics, o);
    editInput(dir.path / "box.rin",
              {{"CYCLE", c.levels > 1 ? "1" : "0"}, {"SOLVERTYPE", c.dualTime ? "2" : "0"}, {c.key, c.value}});
    const Files before = filesOf(dir.path);
    const RunResult r = vnsolv(dir.path, "box");
    EXPECT_EQ(r.status, 1) << r.out;
    if (std::string(c.value) == "0,5") {
      const std::string rin = readFile(dir.path / "box.rin");
      const std::string line = std::to_string(std::count(rin.begin(), rin.begin() + static_cast<long>(rin.find("\nCFL ")), '\n') + 2);
      EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - cannot read from file. File: ./box.rin, line " + line +
                                      ", section # NUMERICS, key CFL: \"0,5\" is more than one number (the decimal mark "
                                      "is a point)");
    } else {
      EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - quantity out of range: " + c.error);
    }
    EXPECT_EQ(filesOf(dir.path), before);
  }
}

// Grid sequencing from level 3 moves to the next finer level after
// iterations 50 and 100 and ends on level 1.
TEST(DriverRun, GridSequencingSwitchesEveryRefineIterations) {
  TempDir dir;
  writeBumpCase(dir.path, 1, 1, 3);
  std::string rin = readFile(dir.path / "bump.rin");
  setInputKey(rin, "START", "3");
  setInputKey(rin, "MAXITER", "120");
  addInputKey(rin, "# MULTIGRID", "REFINE", "50");
  writeFile(dir.path / "bump.rin", rin);
  const RunResult r = vnsolv(dir.path, "bump");
  ASSERT_EQ(r.status, 0) << r.out;

  const std::string msg = "\nSwitching to the next finer level ...\n\n";
  const std::size_t first = r.out.find(msg);
  ASSERT_NE(first, std::string::npos) << r.out;
  const std::size_t second = r.out.find(msg, first + 1);
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(msg, second + 1), std::string::npos);
  EXPECT_LT(r.out.find("\n    50 "), first);
  EXPECT_GT(r.out.find("\n   100 "), first);
  EXPECT_LT(r.out.find("\n   100 "), second);
  EXPECT_GT(r.out.find("\n   120 "), second);
  const auto sol = readSolutionText(dir.path / "bump.rsoa_000120", 1);
  EXPECT_EQ(sol[0].ni, 32);
  EXPECT_EQ(sol[0].nj, 16);
  EXPECT_EQ(sol[0].nk, 8);
}

// Solution files of an explicit unsteady run, by the time in their names.
std::set<std::string> savedTimes(const fs::path& dir) {
  std::set<std::string> t;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("box.rsoa_", 0) == 0 && n != "box.rsoa_0.00000E+00") t.insert(n.substr(9));
  }
  return t;
}

struct LandingCase {
  const char* name;
  const char* timeStep;
  const char* wriTime;
  const char* maxTime;
  std::set<std::string> saves;
};

class UnsteadySaves : public ::testing::TestWithParam<LandingCase> {};

// Steps of timeStep (shorter than the CFL limit) are stretched or shortened to
// end on every solution time; the last step ends on the end time.
TEST_P(UnsteadySaves, LandOnSolutionTimes) {
  const LandingCase c = GetParam();
  TempDir dir;
  writeBoxCase(dir.path, 1, kCentralNumerics, true);
  editInput(dir.path / "box.rin", {{"TIMESTEP", c.timeStep}, {"WRITIME", c.wriTime}, {"MAXTIME", c.maxTime}});
  const RunResult r = vnsolv(dir.path, "box");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(savedTimes(dir.path), c.saves) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsteadySaves,
    ::testing::Values(
        // 0.99e-5: the fifth step is stretched to end on 5e-5, the tenth on 1e-4
        LandingCase{"stretched", "0.99e-5", "5.0e-5", "1.2e-4", {"5.00000E-05", "1.00000E-04", "1.20000E-04"}},
        // 0.95e-5: the sixth step is shortened to end on 5e-5
        LandingCase{"shortened", "0.95e-5", "5.0e-5", "0.6e-4", {"5.00000E-05", "6.00000E-05"}},
        // a solution interval of 0 saves after every step and moves no step
        LandingCase{"everyStep", "1.0e-5", "0.0", "3.0e-5", {"1.00000E-05", "2.00000E-05", "3.00000E-05"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TwiceCase {
  const char* name;
  bool unsteady;
  int levels;
  std::vector<std::pair<std::string, std::string>> keys;
  const char* lastSolution;  // the solution file of the end of the run
};

class TwoRunsInOneProcess : public ::testing::TestWithParam<TwiceCase> {};

// The files of a whole run in this process on the box case in dir.
std::map<std::string, std::string> runHere(const fs::path& dir) {
  InDirectory in(dir);
  Global g;
  captureStdout([&] {
    startFlowSolver(g, dir, "box");
    flowSolver(g, g.maxTime - g.physTime, g.maxIter - g.iter);
    endFlowSolver(g);
  });
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = readFile(e.path());
  return files;
}

// Every driver starts a run afresh: a second run of the same case in the same
// process takes the same steps and writes the same files as the first.
TEST_P(TwoRunsInOneProcess, WriteTheSameFiles) {
  const TwiceCase c = GetParam();
  std::map<std::string, std::string> runs[2];
  for (auto& files : runs) {
    TempDir dir;
    BoxOptions o;
    o.grid = distortedBox(8, 4, 4, 4711u);
    o.unsteady = c.unsteady;
    o.levels = c.levels;
    o.mach = 0.6;  // the box fills with the flow of a different Mach number
    writeBoxCase(dir.path, kCentralNumerics, o);
    editInput(dir.path / "box.rin", c.keys);
    files = runHere(dir.path);
  }
  ASSERT_TRUE(runs[0].count(c.lastSolution)) << c.lastSolution;
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (const auto& [name, bytes] : runs[0]) {
    ASSERT_TRUE(runs[1].count(name)) << name;
    EXPECT_EQ(runs[1][name], bytes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, TwoRunsInOneProcess,
    ::testing::Values(
        TwiceCase{"singleGrid", false, 1, {{"MAXITER", "4"}, {"WRIITER", "2"}}, "box.rsoa_000004"},
        TwiceCase{"multigrid", false, 2, {{"MAXITER", "4"}, {"WRIITER", "2"}, {"CYCLE", "1"}}, "box.rsoa_000004"},
        TwiceCase{"explicitUnsteady", true, 1, {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}}, "box.rsoa_3.00000E-05"},
        TwiceCase{"dualTime",
                  true,
                  1,
                  {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}, {"SOLVERTYPE", "1"}},
                  "box.rsoa_3.00000E-05"},
        TwiceCase{"dualMultigrid",
                  true,
                  2,
                  {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}, {"SOLVERTYPE", "1"}, {"CYCLE", "1"}},
                  "box.rsoa_3.00000E-05"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PrecondCase {
  const char* name;
  int levels;
  std::vector<std::pair<std::string, std::string>> keys;
  const char* lastSolution;
};

class UnsteadyPreconditioned : public ::testing::TestWithParam<PrecondCase> {};

// Explicit Runge-Kutta steps integrate the physical equations: with low-Mach
// preconditioning switched on, an explicit run takes exactly the steps of the
// same run without it, and the explicit start-up of dual time stepping stays
// stable (its steps took the larger preconditioned time steps and diverged).
TEST_P(UnsteadyPreconditioned, ExplicitStepsArePhysical) {
  const PrecondCase c = GetParam();
  std::map<std::string, std::string> files[2];
  for (int precond : {0, 1}) {
    TempDir dir;
    BoxOptions o;
    o.grid = distortedBox(8, 4, 4, 4711u);
    o.unsteady = true;
    o.levels = c.levels;
    o.mach = 0.06;
    o.initial.u = 20.0;
    writeBoxCase(dir.path, "CFL        3.0\nSMOOCF     -1.0\nDISCR      1\nORDER      2\n", o);
    editInput(dir.path / "box.rin", c.keys);
    std::string input = readFile(dir.path / "box.rin");
    addInputKey(input, "# TIMESTEP", "PRECONDON", precond ? "1" : "0");
    writeFile(dir.path / "box.rin", input);
    const RunResult r = vnsolv(dir.path, "box");
    ASSERT_EQ(r.status, 0) << "PRECONDON " << precond << "\n" << r.out;
    for (const auto& e : fs::directory_iterator(dir.path))
      files[precond][e.path().filename().string()] = readFile(e.path());
    ASSERT_TRUE(files[precond].count(c.lastSolution)) << c.lastSolution;
    const auto sol = readSolutionText(dir.path / c.lastSolution, 1);
    for (const auto& comp : sol[0].cv) {
      for (double x : comp) ASSERT_TRUE(std::isfinite(x));
    }
  }
  if (std::string(c.name) == "explicit") {
    for (const auto& [name, bytes] : files[0]) {
      if (name != "box.rin") {
        EXPECT_EQ(files[1][name], bytes) << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnsteadyPreconditioned,
    ::testing::Values(PrecondCase{"explicit", 1, {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}}, "box.rsoa_3.00000E-05"},
                      PrecondCase{"dualTime",
                                  1,
                                  {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}, {"SOLVERTYPE", "1"}},
                                  "box.rsoa_3.00000E-05"},
                      PrecondCase{"dualMultigrid",
                                  2,
                                  {{"MAXTIME", "3.0e-5"}, {"WRITIME", "2.0e-5"}, {"SOLVERTYPE", "1"}, {"CYCLE", "1"}},
                                  "box.rsoa_3.00000E-05"}),
    [](const auto& info) { return std::string(info.param.name); });

// The turbulent plate at Mach 0.2 under dual time stepping with low-Mach
// preconditioning: its explicit start-up steps diverged when they took the
// preconditioned time steps.
TEST(UnsteadyPreconditioned, TurbulentPlateInDualTime) {
  TempDir dir;
  TurbulentPlateSettings s;
  s.numerics = "CFL        5.0\nSMOOCF     0.8\nDISCR      1\nORDER      2\nENTROPY    0.0\n";
  std::string input = turbulentPlateInput(s);
  setInputKey(input, "FLOWTYPE", "1");
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{{"SOLVERTYPE", "2"},
                                                                                   {"TIMESTEP", "1.0e-6"},
                                                                                   {"MAXTIME", "3.0e-6"},
                                                                                   {"WRITIME", "3.0e-6"},
                                                                                   {"PRNTIME", "1.0e-6"},
                                                                                   {"MAXSUBITER", "10"},
                                                                                   {"TOLSUBITER", "1.0e-3"}})
    addInputKey(input, "# TIMESTEP", key, value);
  writeTopologyAndGrid(dir.path, "plate", flatPlateCase(turbulentPlateGrid(), TURB_PLATE_PATCHES), 1);
  writeFile(dir.path / "plate.rin", input);
  writeFile(dir.path / "plate.rbc", turbulentPlateBoundaries());
  ASSERT_EQ(run(program("vnprep") + " plate 1", dir.path).status, 0);
  const RunResult r = vnsolv(dir.path, "plate");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(dir.path / "plate.rsoa_3.00000E-06"));
}

}  // namespace
}  // namespace vorn::test
