// The end of a steady run that reached MAXITER: a WARNING when its density
// residual is above that of its first iteration (the run diverged) or more
// than two orders above the lowest the run reached (it converged and drifted
// off again), none when it is below both or the run converged by RESTOL; the
// solution is saved and the exit status is 0 either way. The end of a run of
// dual time stepping: a WARNING when steps ended at MAXSUBITER above
// TOLSUBITER.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "CaseFiles.h"
#include "ShockTubeCases.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

const std::string kDiverged =
    "WARNING - the run ended at MAXITER with the density residual above that of its first iteration: it "
    "diverged; the solution written is not a converged result\n";

struct EndCase {
  const char* name;
  const char* cycle;  // CYCLE: 0 single grid, 1 and 2 multigrid
  const char* cfl;    // without residual smoothing
  int maxIter;
  const char* resTol;
  int verbosity;
  int continueFrom;  // a first run to this iteration, continued to maxIter; 0: none
  int lastIter;      // the iteration the run ends at
  bool above;        // its res-dens is above 0
  bool warned;
  const char* firstCfl = nullptr;  // the first run's CFL when it differs
  bool risen = false;              // warned of a residual two orders above the run's lowest
  int refine = 0;  // grid sequencing from level 3, to the next finer level every `refine` iterations; 0: none
};

class DivergedRun : public ::testing::TestWithParam<EndCase> {};

TEST_P(DivergedRun, WarnsAtTheEndOnlyWhenDiverged) {
  const EndCase c = GetParam();
  TempDir dir;
  writeBumpCase(dir.path, 1, 1, c.refine > 0 ? 3 : 1);
  const fs::path rin = dir.path / "bump.rin";
  if (c.refine > 0) {
    std::string text = readFile(rin);
    setInputKey(text, "START", "3");
    addInputKey(text, "# MULTIGRID", "REFINE", std::to_string(c.refine));
    writeFile(rin, text);
  }
  editInput(rin, {{"CFL", c.firstCfl != nullptr ? c.firstCfl : c.cfl},
                  {"SMOOCF", "-1.0"},
                  {"CYCLE", c.cycle},
                  {"RESTOL", c.resTol},
                  {"PRNITER", "1"},
                  {"MAXITER", std::to_string(c.continueFrom > 0 ? c.continueFrom : c.maxIter)}});
  RunResult r = vnsolv(dir.path, "bump", c.verbosity);
  if (c.continueFrom > 0) {
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
    editInput(rin,
              {{"CFL", c.cfl}, {"STARTITER", std::to_string(c.continueFrom)}, {"MAXITER", std::to_string(c.maxIter)}});
    r = vnsolv(dir.path, "bump", c.verbosity);
  }
  ASSERT_EQ(r.status, 0) << r.out;
  char name[32];
  std::snprintf(name, sizeof name, "bump.rsoa_%06d", c.lastIter);
  EXPECT_TRUE(fs::exists(dir.path / name)) << name;

  // The premise of the case, from the convergence file (the console is
  // silent at verbosity 0).
  const auto lines = convergenceLines(readFile(dir.path / "bump_rconv.tec"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().iter, c.lastIter);
  EXPECT_EQ(lines.back().logRes > 0.0, c.above) << lines.back().logRes;
  if (c.continueFrom > 0) {
    ASSERT_GT(lines.size(), static_cast<std::size_t>(c.continueFrom));
    EXPECT_EQ(lines[c.continueFrom].iter, c.continueFrom + 1);
    EXPECT_LT(lines[c.continueFrom].logRes, lines.back().logRes) << "rises in the continued run";
  }

  // The lowest residual of this run (a continued run's own iterations) on
  // the finest level; the coarse levels of grid sequencing went lower.
  auto lowest = [&](std::size_t first) {
    return std::min_element(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(),
                            [](const auto& a, const auto& b) { return a.logRes < b.logRes; });
  };
  const auto low = lowest(static_cast<std::size_t>(c.continueFrom + 2 * c.refine));
  EXPECT_EQ(lines.back().logRes - low->logRes > 2.0, c.risen) << "lowest " << low->logRes << " at " << low->iter;
  if (c.refine > 0) {
    EXPECT_GT(lines.back().logRes - lowest(0)->logRes, 2.0) << "the coarse levels' lowest";
  }
  char risen[320];
  std::snprintf(risen, sizeof risen,
                "WARNING - the run ended at MAXITER with the density residual more than two orders above the lowest it "
                "reached (res-dens %.4E at iteration %d): it did not converge; the solution written is not a converged "
                "result\n",
                low->logRes, low->iter);
  if (c.risen) {
    ASSERT_NE(r.out.find(risen), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("WARNING"), r.out.find(risen)) << "one WARNING only";
    EXPECT_EQ(r.out.find("WARNING", r.out.find(risen) + 1), std::string::npos) << r.out;
    return;
  }
  const std::size_t warning = r.out.find(kDiverged);
  ASSERT_EQ(warning != std::string::npos, c.warned) << r.out;
  EXPECT_EQ(r.out.find("WARNING"), warning) << "one WARNING at most";
  if (!c.warned) return;
  EXPECT_EQ(r.out.find("WARNING", warning + 1), std::string::npos);
  // Right after the save, before the elapsed time.
  const std::string saved = "Saving flow solution ...\n\n";
  EXPECT_EQ(r.out.rfind(saved, warning), warning - saved.size()) << r.out;
  EXPECT_NE(r.out.find("Elapsed time for this run: ", warning), std::string::npos);
}

// CFL numbers without smoothing: 4 converges slowly on both; 8 on the single
// grid and 5.5 with W cycles fall for a while and grow until the run stops
// (at iterations 5 and 13): MAXITER before that ends finite above the first
// residual. With V cycles 5.8 falls to iteration 17 and grows again: from 20
// to 26 it rises above the residual of its own first iteration (21) but stays
// below the first of the run it continues, whose reference the table shows
// too. From a solution of V cycles at CFL 4.8 (50 iterations, res-dens -2.61) V
// cycles at 5.6 converge on to -4.28 at iteration 81 while a mode that they
// grow takes over: -2.49 at 120, -1.51 at 140, far below the first residual
// but 2.8 orders above the lowest. Grid sequencing from level 3 at CFL 4 (V
// cycles, a level finer every 60 iterations) reaches -2.49 on level 2 and
// stands at -0.21 five iterations after the last refinement: the residual of
// a coarser level is no lowest.
INSTANTIATE_TEST_SUITE_P(
    Cases, DivergedRun,
    ::testing::Values(EndCase{"singleGridDiverged", "0", "8.0", 4, "1.0e-5", 1, 0, 4, true, true},
                      EndCase{"listingDiverged", "0", "8.0", 4, "1.0e-5", 2, 0, 4, true, true},
                      EndCase{"quietDiverged", "0", "8.0", 4, "1.0e-5", 0, 0, 4, true, false},
                      EndCase{"multigridDiverged", "2", "5.5", 12, "1.0e-5", 1, 0, 12, true, true},
                      EndCase{"singleGridBelowFirst", "0", "4.0", 10, "1.0e-5", 1, 0, 10, false, false},
                      EndCase{"multigridByRestol", "2", "4.0", 40, "1.0e-1", 1, 0, 12, false, false},
                      EndCase{"continuedBelowFileReference", "1", "5.8", 26, "1.0e-5", 1, 20, 26, false, false},
                      EndCase{"risenTwoOrdersAboveLowest", "1", "5.6", 140, "1.0e-9", 1, 50, 140, false, false, "4.8",
                              true},
                      EndCase{"risenLessThanTwoOrders", "1", "5.6", 120, "1.0e-9", 1, 50, 120, false, false, "4.8",
                              false},
                      EndCase{"sequencedFromCoarseLevels", "1", "4.0", 125, "1.0e-9", 1, 0, 125, false, false, nullptr,
                              false, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Sod's tube in dual time stepping: a run whose steps end at MAXSUBITER with
// the density change above TOLSUBITER of its first value says at its end,
// after the save, how many of its steps did and the largest of their ratios
// (the second number of the steps' lines); with the multistage step and with
// W-cycles as the inner iterations. One whose steps converge says nothing,
// nor one at verbosity 0.
TEST(UnconvergedSteps, DualTimeRunWarnsAtItsEnd) {
  struct Case {
    const char* name;
    int cycle, levels, maxSubIter;
    double tolSubIter;
    int verbosity;
    bool warned;
  };
  const Case cases[] = {{"single grid", 0, 1, 3, 1e-6, 1, true},
                        {"W-cycles", 2, 3, 2, 1e-6, 1, true},
                        {"converged", 0, 1, 200, 1e-2, 1, false},
                        {"verbosity 0", 0, 1, 3, 1e-6, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShockTube t;
    t.cells = 64;
    t.cellsAcross = c.levels == 1 ? 1 : 4;
    t.levels = c.levels;
    TubeRun r;
    r.solverType = 2;
    r.cycle = c.cycle;
    r.timeStep = 0.02;
    r.endTime = 0.1;
    r.maxSubIter = c.maxSubIter;
    r.tolSubIter = c.tolSubIter;
    TempDir dir;
    writeShockTubeCase(dir.path, t, r);
    const RunResult run = vnsolv(dir.path, "tube", c.verbosity);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(finalTubeSolution(dir.path, 1).empty());
    // The steps' lines: "(2X,I6,1PE13.4,E13.4)".
    int steps = 0, unconverged = 0;
    double worst = 0.0;
    static const std::regex stepLine("  [ 0-9]{5}[0-9](  [ -][0-9]\\.[0-9]{4}E[-+][0-9]{2}){2}");
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_match(line, stepLine)) continue;
      ++steps;
      const double ratio = std::stod(line.substr(8, 13));
      if (std::stoi(line.substr(2, 6)) == c.maxSubIter && ratio > c.tolSubIter) {
        ++unconverged;
        worst = std::max(worst, ratio);
      }
    }
    if (c.verbosity > 0) {
      EXPECT_GT(steps, 3) << run.out;
      EXPECT_EQ(unconverged > 0, c.warned) << run.out;
    }
    if (!c.warned) {
      EXPECT_EQ(run.out.find("WARNING"), std::string::npos) << run.out;
      continue;
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "\nSaving flow solution ...\nWARNING - %d of %d physical steps ended at MAXSUBITER with the density "
                  "change above TOLSUBITER of that of their first inner iteration (at most %.4E of it): their inner "
                  "iterations did not converge; the solution written is not a converged result\n",
                  unconverged, steps, worst);
    EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace vorn::test
