// Multigrid on the bump channel and on a distorted box: convergence against
// the single-grid driver, agreement of the converged solutions, preservation
// of uniform flow, and grid sequencing from the coarsest level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "CaseFiles.h"
#include "Multigrid.h"
#include "Routines.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

std::string steadySolutionName(const std::string& name, int iter) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", iter);
  return name + ".rsoa_" + buf;
}

// One converged run of the bump channel.
struct BumpRun {
  RunResult result;
  std::vector<ConvergenceLine> lines;
  std::vector<RegionSolution> solution;
  // First iteration whose density residual ratio is at or below 1e-5.
  int itersTo1e5() const {
    for (const ConvergenceLine& l : lines)
      if (l.logRes <= -5.0) return l.iter;
    return -1;
  }
};

BumpRun runBump(int cycle) {
  TempDir dir;
  writeBumpCase(dir.path);
  editInput(dir.path / "bump.rin", {{"CYCLE", std::to_string(cycle)},
                                    {"RESTOL", "1.0e-11"},
                                    {"MAXITER", "8000"},
                                    {"PRNITER", "1"},
                                    {"WRIITER", "100000"}});
  BumpRun b;
  b.result = vnsolv(dir.path, "bump");
  b.lines = convergenceLines(b.result.out);
  if (b.result.status == 0 && !b.lines.empty())
    b.solution = readSolutionText(dir.path / steadySolutionName("bump", b.lines.back().iter), 1);
  return b;
}

// The three runs are shared by the tests of this suite.
class BumpMultigrid : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    runs = new std::map<int, BumpRun>;
    for (int cycle : {0, 1, 2}) (*runs)[cycle] = runBump(cycle);
  }
  static void TearDownTestSuite() {
    delete runs;
    runs = nullptr;
  }
  static const BumpRun& bump(int cycle) { return runs->at(cycle); }
  static std::map<int, BumpRun>* runs;
};
std::map<int, BumpRun>* BumpMultigrid::runs = nullptr;

// Converged: the tolerance reached, or the iteration limit with the last
// ratio below 1e-10.
void expectConverged(const BumpRun& b, const char* name) {
  ASSERT_EQ(b.result.status, 0) << name << '\n' << b.result.out;
  ASSERT_FALSE(b.lines.empty()) << name;
  EXPECT_LE(b.lines.back().logRes, b.lines.back().iter < 8000 ? -11.0 : -10.0) << name;
  ASSERT_EQ(b.solution.size(), 1u) << name;
}

TEST_F(BumpMultigrid, VCycleNeedsAtMostHalfTheSingleGridIterations) {
  expectConverged(bump(0), "single grid");
  expectConverged(bump(1), "V-cycle");
  const int single = bump(0).itersTo1e5(), v = bump(1).itersTo1e5();
  ASSERT_GT(single, 0);
  ASSERT_GT(v, 0);
  std::printf("iterations to 1e-5: single grid %d, V-cycle %d, W-cycle %d\n", single, v, bump(2).itersTo1e5());
  EXPECT_LE(2 * v, single);
}

// The largest difference of each conservative variable between two
// solutions of one region over its interior cells, relative to the largest
// magnitude of that variable in ref.
std::array<double, 5> relativeDifferences(const RegionSolution& ref, const RegionSolution& s) {
  std::array<double, 5> rel{};
  for (int n = 0; n < 5; ++n) {
    double scale = 0.0, diff = 0.0;
    for (int k = 1; k <= ref.nk; ++k)
      for (int j = 1; j <= ref.nj; ++j)
        for (int i = 1; i <= ref.ni; ++i) {
          const long long c = ref.cell(i, j, k);
          scale = std::max(scale, std::abs(ref.cv[n][c]));
          diff = std::max(diff, std::abs(s.cv[n][c] - ref.cv[n][c]));
        }
    rel[static_cast<std::size_t>(n)] = diff / scale;
  }
  return rel;
}

TEST_F(BumpMultigrid, ConvergedSolutionsAgree) {
  const char* names[3] = {"single grid", "V-cycle", "W-cycle"};
  for (int c = 0; c < 3; ++c) expectConverged(bump(c), names[c]);
  const RegionSolution& ref = bump(0).solution[0];
  for (int cycle : {1, 2}) {
    const RegionSolution& s = bump(cycle).solution[0];
    ASSERT_EQ(s.ni, ref.ni);
    const std::array<double, 5> rel = relativeDifferences(ref, s);
    for (int n = 0; n < 5; ++n) EXPECT_LE(rel[static_cast<std::size_t>(n)], 1e-8) << names[cycle] << " component " << n + 1;
  }
}

// ---- Dual time stepping: the inner cycles solve the finest level's equations ----

// The bump channel on 16 x 8 x 4 cells over `levels` levels, set up for dual
// time stepping from the free stream: steps of 1e-2 s to 3e-2 s, inner
// iterations to 1e-9 of the first (at most 3000), CFL 3 without residual
// smoothing, with or without low-Mach preconditioning.
void writeDualTimeBump(const fs::path& dir, int cycle, int levels, bool precond, int maxSubIter = 3000) {
  writeBumpCase(dir, bumpGrid(dir, 16, 8, 4), 1, 1, 1, levels);
  std::string rin = readFile(dir / "bump.rin");
  setInputKey(rin, "FLOWTYPE", "1");
  setInputKey(rin, "CFL", "3.0");
  setInputKey(rin, "SMOOCF", "0.0");
  setInputKey(rin, "CYCLE", std::to_string(cycle));
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"SOLVERTYPE", "2"},
           {"TIMESTEP", "1.0e-2"},
           {"MAXTIME", "3.0e-2"},
           {"WRITIME", "1.0e-2"},
           {"PRNTIME", "1.0e-2"},
           {"STARTTIME", "0.0"},
           {"TOLSUBITER", "1.0e-9"},
           {"MAXSUBITER", std::to_string(maxSubIter)},
           {"PRECONDON", precond ? "1" : "0"}})
    addInputKey(rin, "# TIMESTEP", key, value);
  writeFile(dir / "bump.rin", rin);
  fs::rename(dir / "bump.rsoa_000000", dir / "bump.rsoa_0.00000E+00");
}

struct DualTimeRun {
  RunResult result;
  std::vector<InnerLine> inner;
  RegionSolution solution;  // at 3e-2 s
};

DualTimeRun runDualTimeBump(int cycle, int levels, bool precond) {
  TempDir dir;
  writeDualTimeBump(dir.path, cycle, levels, precond);
  DualTimeRun d;
  d.result = vnsolv(dir.path, "bump");
  d.inner = innerLines(d.result.out);
  if (d.result.status == 0) d.solution = readSolutionText(dir.path / "bump.rsoa_3.00000E-02", 1).at(0);
  return d;
}

class BumpDualTime : public ::testing::TestWithParam<bool> {};

// V- and W-cycles over two and three levels end every physical step on the
// single grid's solution, to the inner tolerance, with and without low-Mach
// preconditioning. With preconditioning the coarse levels' forcing once came
// from stage 1's preconditioned residuals while each stage preconditions with
// its own matrix: the cycles settled 5 % away from the single grid's solution
// and reported every step converged.
TEST_P(BumpDualTime, CyclesEndOnTheSingleGridSolution) {
  const bool precond = GetParam();
  const DualTimeRun single = runDualTimeBump(0, 3, precond);
  ASSERT_EQ(single.result.status, 0) << single.result.out;
  const struct {
    const char* name;
    int cycle, levels;
  } runs[] = {{"V-cycles, 3 levels", 1, 3}, {"W-cycles, 3 levels", 2, 3}, {"W-cycles, 2 levels", 2, 2}};
  for (const auto& c : runs) {
    const DualTimeRun d = runDualTimeBump(c.cycle, c.levels, precond);
    ASSERT_EQ(d.result.status, 0) << c.name << '\n' << d.result.out;
    ASSERT_GE(d.inner.size(), 3u) << c.name << '\n' << d.result.out;
    for (const InnerLine& l : d.inner) EXPECT_LE(l.ratio, 1e-9) << c.name << ": " << l.iterations << " inner cycles";
    const std::array<double, 5> rel = relativeDifferences(single.solution, d.solution);
    std::printf("%s%s: largest relative difference to the single grid %.1e\n", c.name,
                precond ? ", preconditioned" : "", *std::max_element(rel.begin(), rel.end()));
    for (int n = 0; n < 5; ++n) EXPECT_LE(rel[static_cast<std::size_t>(n)], 1e-7) << c.name << " component " << n + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Bump, BumpDualTime, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Preconditioned" : "Plain"); });

// A cycle whose coarse levels are fed a wrong residual settles where the
// coarse corrections undo the finest level's step. The inner iterations
// measure the finest level's own step, which is not zero there: they run to
// MAXSUBITER and never report the step converged. (Measured over the whole
// cycle, the change vanished at that false solution.)
CycleSteps realSteps;
void offsetRestriction(Global& g) {
  realSteps.restrictResidual(g);
  for (Region& reg : g.regions) {
    Level& coarse = levelOf(reg, reg.curLevel + 1);
    const Box b = cellRange(reg, reg.curLevel + 1);
    const Strides s = cellStrides(reg, reg.curLevel + 1);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const int c = linearIndex(i, j, k, s);
          coarse.rhsRestricted.at(c)[0] += 1e-5 * 1.5 / g.deltaT * coarse.vol.at(c)[0] * 1.2;
        }
  }
}

TEST(BumpDualTimeCheck, InnerCyclesDoNotConvergeAwayFromTheFinestLevel) {
  TempDir dir;
  writeDualTimeBump(dir.path, 2, 3, true, 200);
  const RunResult r = runInChild([&] {
    Global g;
    startFlowSolver(g, dir.path, "bump", 1);
    realSteps = cycleSteps();
    cycleSteps().restrictResidual = offsetRestriction;
    flowSolver(g, g.maxTime - g.physTime, g.maxIter - g.iter);
  });
  ASSERT_EQ(r.status, 99) << r.out;
  const std::vector<InnerLine> lines = innerLines(r.out);
  ASSERT_GE(lines.size(), 3u) << r.out;
  for (const InnerLine& l : lines) {
    EXPECT_EQ(l.iterations, 200) << r.out;
    EXPECT_GT(l.ratio, 1e-6) << r.out;
  }
}

struct FreeStreamCase {
  const char* name;
  int cycle;
  const char* numerics;
};

class MultigridFreeStream : public ::testing::TestWithParam<FreeStreamCase> {};

// Uniform flow through a distorted grid of two connected regions, with three
// grid levels, stays uniform for 50 cycles.
TEST_P(MultigridFreeStream, StaysUniform) {
  const FreeStreamCase c = GetParam();
  TempDir dir;
  const CaseGrid cg = cutBlock(distortedBox(16, 8, 8, 4711u), 2, 1, {80, 80, 80, 80, 80, 80});
  writeCaseGrid(dir.path, "box", cg, 3, kBumpFreeStream);
  writeFile(dir.path / "box.rin", boxInput(c.numerics));
  writeFile(dir.path / "box.rbc", boxBoundaryInput());
  editInput(dir.path / "box.rin", {{"CYCLE", std::to_string(c.cycle)}, {"MAXITER", "50"}});
  const RunResult r = vnsolv(dir.path, "box");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty()) << r.out;
  EXPECT_EQ(lines.back().iter, 50);
  EXPECT_LE(largestRelativeChange(readSolutionText(dir.path / "box.rsoa_000050", 2), kBumpFreeStream), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, MultigridFreeStream,
    ::testing::Values(FreeStreamCase{"centralV", 1, "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n"},
                      FreeStreamCase{"centralW", 2, "CFL        3.0\nSMOOCF     -1.0\nDISCR      0\n"},
                      FreeStreamCase{"upwindV", 1, "CFL        6.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\n"},
                      FreeStreamCase{"upwindW", 2, "CFL        6.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels smoothed by each cycle: the iteration at the start of the cycle and
// the set of levels, recorded by a wrapper of the multistage step.
std::map<int, std::string>* cycleLevels = nullptr;
void (*realSmooth)(Global&, int&, int&) = nullptr;

void recordingSmooth(Global& g, int& form, int& add) {
  std::string& levels = (*cycleLevels)[g.iter];
  const char c = static_cast<char>('0' + g.curLevel);
  if (levels.find(c) == std::string::npos) levels += c;
  realSmooth(g, form, add);
}

// Grid sequencing from level 3 every 100 iterations: two messages, and the
// cycles take in one level more after each.
TEST(BumpGridSequencing, CyclesGrowFromOneLevelToThree) {
  TempDir dir;
  writeBumpCase(dir.path, 1, 1, 3);
  std::string rin = readFile(dir.path / "bump.rin");
  setInputKey(rin, "START", "3");
  setInputKey(rin, "CYCLE", "1");
  addInputKey(rin, "# MULTIGRID", "REFINE", "100");
  writeFile(dir.path / "bump.rin", rin);

  const RunResult r = runInChild([&] {
    Global g;
    startFlowSolver(g, dir.path, "bump", 1);
    std::map<int, std::string> levels;
    cycleLevels = &levels;
    realSmooth = cycleSteps().smooth;
    cycleSteps().smooth = recordingSmooth;
    flowSolver(g, g.maxTime - g.physTime, g.maxIter - g.iter);
    for (const auto& [iter, lv] : levels) std::printf("cycle %d levels %s\n", iter, lv.c_str());
  });
  ASSERT_EQ(r.status, 99) << r.out;

  std::size_t switches = 0;
  for (std::size_t p = r.out.find("Switching to the next finer level ..."); p != std::string::npos;
       p = r.out.find("Switching to the next finer level ...", p + 1))
    ++switches;
  EXPECT_EQ(switches, 2u);

  std::istringstream in(r.out);
  std::string line;
  int cycles = 0;
  while (std::getline(in, line)) {
    int iter = 0;
    char lv[8] = {};
    if (std::sscanf(line.c_str(), "cycle %d levels %7s", &iter, lv) != 2) continue;
    ++cycles;
    const char* expected = iter < 100 ? "3" : (iter < 200 ? "23" : "123");
    EXPECT_STREQ(lv, expected) << "cycle starting at iteration " << iter;
  }
  EXPECT_GT(cycles, 200);
  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.back().logRes, -5.0);
}

// The bump channel at Mach 0.05 without preconditioning, 400 W-cycles from
// the free stream over three levels, at the example's numerics and at the
// defaults: the density residual falls at least 4.5 orders and the channel
// lets through as much mass as it takes in (to the four decimals of the
// convergence file).
TEST(BumpLowMach, WCyclesFallFourAndAHalfOrders) {
  const struct {
    const char* name;
    const char *cfl, *smoocf, *k4inv;
  } numerics[] = {{"example's numerics", "6.0", "0.6", "64.0"}, {"defaults", "3.0", "-1.0", "128.0"}};
  const double speed = 0.05 * std::sqrt(AIR_GAMMA * AIR_R * 288.15);
  for (const auto& n : numerics) {
    TempDir dir;
    writeBumpCase(dir.path);
    editInput(dir.path / "bump.rin", {{"ABSVEL", number(speed)},
                                      {"VELX", number(speed)},
                                      {"CFL", n.cfl},
                                      {"SMOOCF", n.smoocf},
                                      {"K4INV", n.k4inv},
                                      {"CYCLE", "2"},
                                      {"MAXITER", "400"},
                                      {"RESTOL", "1.0e-30"},
                                      {"PRNITER", "1"},
                                      {"WRIITER", "100000"}});
    editInput(dir.path / "bump.rbc", {{"MACH", "0.05"}});
    const RunResult prep = run(program("vnprep") + " bump 1", dir.path);
    ASSERT_EQ(prep.status, 0) << prep.out;
    const RunResult r = vnsolv(dir.path, "bump");
    ASSERT_EQ(r.status, 0) << n.name << '\n' << r.out;
    const std::vector<ConvergenceLine> lines = convergenceLines(readFile(dir.path / "bump_rconv.tec"));
    ASSERT_EQ(lines.size(), 400u) << n.name;
    const std::vector<double>& last = lines.back().values;
    const double massIn = last.at(last.size() - 2), massOut = last.at(last.size() - 1);
    std::printf("%s: log residual %.2f after 400 W-cycles, mass out/in - 1 = %.1e\n", n.name, last.at(0),
                massOut / massIn - 1.0);
    EXPECT_LE(last.at(0), -4.5) << n.name;
    EXPECT_NEAR(massOut / massIn, 1.0, 2e-4) << n.name;
  }
}

}  // namespace
}  // namespace vorn::test
