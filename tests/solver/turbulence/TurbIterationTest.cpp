// The turbulence model's multistage iteration and grid sequencing on a
// turbulent channel set up by the solver's own start-up, the place of its
// step in the multigrid cycle, and when each driver advances it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "IndexHelpers.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TestUtil.h"
#include "TimeInt.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// A key of the section header set to value, or added to the section.
struct KeyEdit {
  const char* header;
  const char* key;
  std::string value;
};

void editKeys(const fs::path& file, const std::vector<KeyEdit>& edits) {
  std::string text = readFile(file);
  for (const KeyEdit& e : edits) {
    if (text.find("\n" + std::string(e.key) + " ") != std::string::npos)
      setInputKey(text, e.key, e.value);
    else
      addInputKey(text, e.header, e.key, e.value);
  }
  writeFile(file, text);
}

// The turbulent bump channel (16 x 8 x 4 cells, two grid levels, a no-slip
// bump) with the input edits and its initial solution on the start level,
// then the solver's start-up on it.
void startChannel(Global& g, const fs::path& dir, const std::vector<KeyEdit>& edits, int startLevel = 1) {
  writeTurbulentBumpCase(dir);
  editKeys(dir / "bump.rin", edits);
  if (startLevel != 1) {
    ASSERT_EQ(runProgram("vnprep", "bump " + std::to_string(startLevel), dir).status, 0);
  }
  startFlowSolver(g, dir, "bump");
}

std::vector<double> wholeArray(const RealArray& a) { return a.storage(); }

// After a flow step the model's step changes the working variable, never
// below zero in any cell, dummy cells included, and keeps the start of the
// iteration in turbVarOld; without stages it changes nothing.
TEST(TurbHybridMultistage, StepsKeepTheVariableNonNegative) {
  TempDir dir;
  Global g;
  startChannel(g, dir.path, {});
  Level& l = levelOf(regionOf(g, 1), 1);
  int formForcing = 0, addForcing = 0;
  hybridMultistage(g, formForcing, addForcing);

  const int stages = g.turbNStages;
  g.turbNStages = 0;
  const std::vector<double> before = wholeArray(l.turbVar);
  turbHybridMultistage(g);
  EXPECT_EQ(wholeArray(l.turbVar), before);

  g.turbNStages = stages;
  for (int step = 0; step < 5; ++step) {
    const std::vector<double> start = wholeArray(l.turbVar);
    turbHybridMultistage(g);
    EXPECT_NE(wholeArray(l.turbVar), start);
    // turbVarOld holds the start of the iteration in the interior cells.
    const Box b = cellRange(regionOf(g, 1), 1);
    const Strides s = cellStrides(regionOf(g, 1), 1);
    const int c = linearIndex(b.iend / 2, b.jend / 2, b.kend / 2, s);
    EXPECT_EQ(l.turbVarOld(1, c), start[static_cast<std::size_t>(c - l.turbVar.lo2())]);
  }
  const Box in = cellRange(regionOf(g, 1), 1);
  const Strides s = cellStrides(regionOf(g, 1), 1);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j)
      for (int i = in.ibeg; i <= in.iend; ++i) EXPECT_GE(l.turbVar(1, linearIndex(i, j, k, s)), 0.0);
  // The effective viscosity of the interior follows the new values.
  const int c = linearIndex(5, 4, 2, s);
  const double chi = l.turbVar(1, c) * l.cv(1, c) / l.tv(1, c);
  const double muT = chi * chi * chi / (357.911 + chi * chi * chi) * l.cv(1, c) * l.turbVar(1, c);
  EXPECT_NEAR(l.tv(3, c), l.tv(1, c) + muT, 1e-12 * l.tv(3, c));
}

// The step leaves in every cell, dummy cells included, the working variable
// and the effective viscosity and conductivity that a refresh from its final
// state forms afresh, on the finest level and when grid sequencing starts on
// the coarse one.
TEST(TurbHybridMultistage, LeavesTheEddyViscosityOfTheFinalState) {
  for (const int startLevel : {1, 2}) {
    SCOPED_TRACE(startLevel);
    TempDir dir;
    Global g;
    startChannel(g, dir.path, {{"# MULTIGRID", "START", std::to_string(startLevel)}}, startLevel);
    ASSERT_EQ(regionOf(g, 1).curLevel, startLevel);
    Level& l = levelOf(regionOf(g, 1), startLevel);
    int formForcing = 0, addForcing = 0;
    hybridMultistage(g, formForcing, addForcing);
    turbHybridMultistage(g);
    const std::vector<double> q = wholeArray(l.turbVar), tv = wholeArray(l.tv);
    for (long long c = l.tv.lo2(); c <= l.tv.hi2(); ++c) {
      l.tv(l.tvViscIndex, c) = -1.0;
      l.tv(l.tvCondIndex, c) = -1.0;
    }
    turbRefreshEddyViscosity(g);
    EXPECT_EQ(wholeArray(l.turbVar), q);
    EXPECT_EQ(wholeArray(l.tv), tv);
  }
}

// A not-a-number working variable makes the residuals of its cell and its
// neighbours not-a-number; their update gives 0, never a not-a-number.
TEST(TurbHybridMultistage, NotANumberBecomesZero) {
  TempDir dir;
  Global g;
  startChannel(g, dir.path, {});
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const Strides s = cellStrides(reg, 1);
  const int c = linearIndex(8, 4, 2, s);
  l.turbVar(1, c) = std::nan("");
  g.turbNStages = 1;
  turbHybridMultistage(g);
  EXPECT_EQ(l.turbVar(1, c), 0.0);
  EXPECT_EQ(l.turbVar(1, c + 1), 0.0);
  const Box in = cellRange(reg, 1);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j)
      for (int i = in.ibeg; i <= in.iend; ++i) EXPECT_GE(l.turbVar(1, linearIndex(i, j, k, s)), 0.0);
}

// Grid sequencing: every interior cell of the finer level takes the values
// of the coarse cell covering it.
TEST(TurbRefineGridLevel, FineCellsTakeTheirCoarseCell) {
  TempDir dir;
  Global g;
  startChannel(g, dir.path, {{"# MULTIGRID", "START", "2"}, {"# MULTIGRID", "REFINE", "5"}}, 2);
  Region& reg = regionOf(g, 1);
  ASSERT_EQ(reg.curLevel, 2);
  Level& lc = levelOf(reg, 2);
  const Strides sc = cellStrides(reg, 2), sf = cellStrides(reg, 1);
  for (int k = 1; k <= lc.kcells; ++k)
    for (int j = 1; j <= lc.jcells; ++j)
      for (int i = 1; i <= lc.icells; ++i) lc.turbVar(1, linearIndex(i, j, k, sc)) = 1e-5 * (i + 10 * j + 100 * k);
  refineGridLevel(g);
  ASSERT_EQ(reg.curLevel, 1);
  const Level& lf = levelOf(reg, 1);
  for (int k = 1; k <= lf.kcells; ++k)
    for (int j = 1; j <= lf.jcells; ++j)
      for (int i = 1; i <= lf.icells; ++i)
        ASSERT_EQ(lf.turbVar(1, linearIndex(i, j, k, sf)), 1e-5 * ((i + 1) / 2 + 10 * ((j + 1) / 2) + 100 * ((k + 1) / 2)))
            << i << ' ' << j << ' ' << k;
}

// Grid sequencing carries the flow's and the model's variables alike: every
// component of every interior fine cell takes the value of the coarse cell
// covering it, and what follows from the values (the flow's velocity, the
// eddy viscosity) is formed from the new ones.
TEST(RefineVariables, BothSetsTakeTheirCoarseCells) {
  TempDir dir;
  Global g;
  startChannel(g, dir.path, {{"# MULTIGRID", "START", "2"}, {"# MULTIGRID", "REFINE", "5"}}, 2);
  Region& reg = regionOf(g, 1);
  Level& lc = levelOf(reg, 2);
  const Strides sc = cellStrides(reg, 2), sf = cellStrides(reg, 1);
  struct SetCase {
    const VariableSet* set;
    double scale;  // of a pattern that keeps the state physical
  };
  const SetCase sets[] = {{&kFlowVariables, 1e-3}, {&kTurbulenceVariables, 1e-6}};
  auto coarseValue = [&](const RealArray& a, int m, int i, int j, int k) {
    return a(m, linearIndex(i, j, k, sc));
  };
  for (const SetCase& c : sets)
    for (int k = 1; k <= lc.kcells; ++k)
      for (int j = 1; j <= lc.jcells; ++j)
        for (int i = 1; i <= lc.icells; ++i)
          for (int m = 1; m <= c.set->components(lc); ++m)
            (lc.*c.set->values)(m, linearIndex(i, j, k, sc)) *= 1.0 + c.scale * (i + 7 * j + 31 * k + 101 * m);
  refineGridLevel(g);
  ASSERT_EQ(reg.curLevel, 1);
  const Level& lf = levelOf(reg, 1);
  for (const SetCase& c : sets) {
    const RealArray& fine = lf.*c.set->values;
    const RealArray& coarse = lc.*c.set->values;
    for (int k = 1; k <= lf.kcells; ++k)
      for (int j = 1; j <= lf.jcells; ++j)
        for (int i = 1; i <= lf.icells; ++i) {
          const int ic = std::min((i + 1) / 2, lc.icells), jc = std::min((j + 1) / 2, lc.jcells),
                    kc = std::min((k + 1) / 2, lc.kcells);
          for (int m = 1; m <= c.set->components(lf); ++m)
            ASSERT_EQ(fine(m, linearIndex(i, j, k, sf)), coarseValue(coarse, m, ic, jc, kc))
                << (c.set == &kFlowVariables ? "flow " : "turbulence ") << i << ' ' << j << ' ' << k << " m" << m;
        }
  }
  const int n = linearIndex(3, 2, 1, sf);
  EXPECT_NEAR(lf.dv(1, n), lf.cv(2, n) / lf.cv(1, n), 1e-12 * std::abs(lf.dv(1, n)));
  const double chi = lf.turbVar(1, n) * lf.cv(1, n) / lf.tv(1, n);
  const double muT = chi * chi * chi / (357.911 + chi * chi * chi) * lf.cv(1, n) * lf.turbVar(1, n);
  EXPECT_NEAR(lf.tv(3, n), lf.tv(1, n) + muT, 1e-12 * lf.tv(3, n));
}

// In a V-cycle the residual of the start level, formed for the restriction,
// reads the spectral radii that stage 1 of the flow's step wrote: the
// turbulence step, which writes its own, follows it.
std::vector<double> sradAfterSmoothing, sradAfterTurbulence;
int comparedResiduals = 0;

TEST(TurbHybridMultistage, CycleResidualReadsTheFlowsSpectralRadii) {
  TempDir dir;
  Global g;
  startChannel(g, dir.path, {{"# MULTIGRID", "CYCLE", "1"}, {"# TURBULENCE", "TURBITER", "1"}});
  CycleSteps steps = cycleSteps();
  steps.smooth = [](Global& gl, int& form, int& add) {
    hybridMultistage(gl, form, add);
    if (gl.curLevel == gl.startLevel) sradAfterSmoothing = levelOf(regionOf(gl, 1), gl.curLevel).srad.storage();
  };
  steps.turbulence = [](Global& gl) {
    EXPECT_EQ(comparedResiduals, gl.iter + 1);  // right after the residual of the start level
    turbHybridMultistage(gl);
    sradAfterTurbulence = levelOf(regionOf(gl, 1), gl.curLevel).srad.storage();
  };
  steps.residual = [](Global& gl) {
    if (gl.curLevel == gl.startLevel) {
      EXPECT_EQ(levelOf(regionOf(gl, 1), gl.curLevel).srad.storage(), sradAfterSmoothing);
      ++comparedResiduals;
    }
    levelResidual(gl);
  };
  const std::vector<double> start = levelOf(regionOf(g, 1), 1).turbVar.storage();
  comparedResiduals = 0;
  for (int it = 0; it < 2; ++it) {
    runMultigridCycle(g, steps);
    g.iter += 1;
  }
  EXPECT_EQ(comparedResiduals, 2);
  // The turbulence step ran after each residual and wrote its own radii.
  EXPECT_NE(levelOf(regionOf(g, 1), 1).turbVar.storage(), start);
  EXPECT_NE(sradAfterTurbulence, sradAfterSmoothing);
  EXPECT_EQ(levelOf(regionOf(g, 1), 1).srad.storage(), sradAfterTurbulence);
}

// ---- Which iterations advance the model ------------------------------------------------

// The working variable of the interior cells of a text solution file.
std::vector<double> interiorNuTilde(const fs::path& file) {
  const RegionSolution s = readSolutionText(file, 1, true).at(0);
  std::vector<double> v;
  for (int k = 1; k <= s.nk; ++k)
    for (int j = 1; j <= s.nj; ++j)
      for (int i = 1; i <= s.ni; ++i) v.push_back(s.turb.at(static_cast<std::size_t>(s.cell(i, j, k))));
  return v;
}

// Steady drivers with "TURBITER" 3, printing every iteration: the model's
// change norm is new at the iterations whose counter before the increment
// is 0, 3, 6 (printed as 1, 4, 7) and repeats otherwise.
TEST(TurbIter, SteadyDriversAdvanceEveryNthIteration) {
  for (const char* cycle : {"0", "1"}) {
    SCOPED_TRACE(std::string("CYCLE ") + cycle);
    TempDir dir;
    writeTurbulentBumpCase(dir.path);
    editKeys(dir.path / "bump.rin", {{"# MULTIGRID", "CYCLE", cycle},
                                     {"# TIMESTEP", "MAXITER", "7"},
                                     {"# TIMESTEP", "PRNITER", "1"},
                                     {"# TURBULENCE", "TURBITER", "3"}});
    const RunResult r = runProgram("vnsolv", "bump 1", dir.path);
    const std::vector<ConvergenceLine> lines = convergenceLines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    for (std::size_t n = 1; n < lines.size(); ++n) {
      const bool stepped = lines[n].iter % 3 == 1;
      EXPECT_EQ(lines[n].values.at(1) != lines[n - 1].values.at(1), stepped) << "iteration " << lines[n].iter;
    }
  }
}

// Unsteady runs of two physical steps with "TURBITER" 3: dual time stepping
// on the single grid advances the model after every inner iteration, the
// multigrid variant in cycles whose inner-iteration counter is a multiple of
// 3 and in the last inner iteration of every physical step (also with fewer
// inner iterations than "TURBITER", or when the inner loop converges first),
// explicit time stepping never.
TEST(TurbIter, UnsteadyDrivers) {
  struct Case {
    const char* label;
    const char* solverType;
    const char* cycle;
    const char* maxSubIter;
    bool advanced;
  };
  const Case cases[] = {
      {"dual time stepping, two inner iterations", "2", "0", "2", true},
      {"dual-time multigrid, two inner iterations", "2", "1", "2", true},
      {"dual-time multigrid, three inner iterations", "2", "1", "3", true},
      {"explicit time stepping", "1", "0", "2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeTurbulentBumpCase(dir.path);
    editKeys(dir.path / "bump.rin", {{"# TIMESTEP", "FLOWTYPE", "1"},
                                     {"# TIMESTEP", "SOLVERTYPE", c.solverType},
                                     {"# TIMESTEP", "TIMESTEP", "1.0e-5"},
                                     {"# TIMESTEP", "MAXTIME", "2.0e-5"},
                                     {"# TIMESTEP", "WRITIME", "1.0"},
                                     {"# TIMESTEP", "STARTTIME", "0.0"},
                                     {"# TIMESTEP", "MAXSUBITER", c.maxSubIter},
                                     {"# TIMESTEP", "TOLSUBITER", "1.0e-30"},
                                     {"# MULTIGRID", "CYCLE", c.cycle},
                                     {"# TURBULENCE", "TURBITER", "3"}});
    ASSERT_EQ(runProgram("vnprep", "bump 1", dir.path).status, 0);
    const std::vector<double> initial = interiorNuTilde(dir.path / "bump.rsoa_0.00000E+00");
    const RunResult r = runProgram("vnsolv", "bump 1", dir.path);
    ASSERT_EQ(r.status, 0);
    ASSERT_NE(r.out.find("Saving flow solution"), std::string::npos) << r.out;
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind("bump.rsoa_", 0) == 0 && e.path().filename() != "bump.rsoa_0.00000E+00" &&
          e.path().filename() != "bump.rsoa_000000")  // the initial solutions
        saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u) << r.out;
    EXPECT_EQ(interiorNuTilde(saved[0]) != initial, c.advanced);
  }
}

// Dual-time multigrid with "TURBITER" 5 and fewer inner iterations per
// physical step (at most two, or as many as the inner loop needs to reach a
// loose tolerance): the model moves in every one of three physical steps,
// each of which is saved.
TEST(TurbIter, DualMultigridAdvancesTheModelInEveryPhysicalStep) {
  struct Case {
    const char* label;
    const char* maxSubIter;
    const char* tolSubIter;
  };
  const Case cases[] = {
      {"two inner iterations", "2", "1.0e-30"},
      {"inner loop ends by its tolerance", "40", "0.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeTurbulentBumpCase(dir.path);
    editKeys(dir.path / "bump.rin", {{"# TIMESTEP", "FLOWTYPE", "1"},
                                     {"# TIMESTEP", "SOLVERTYPE", "2"},
                                     {"# TIMESTEP", "TIMESTEP", "1.0e-5"},
                                     {"# TIMESTEP", "MAXTIME", "5.0e-5"},
                                     {"# TIMESTEP", "WRITIME", "1.0e-5"},
                                     {"# TIMESTEP", "STARTTIME", "0.0"},
                                     {"# TIMESTEP", "MAXSUBITER", c.maxSubIter},
                                     {"# TIMESTEP", "TOLSUBITER", c.tolSubIter},
                                     {"# MULTIGRID", "CYCLE", "1"},
                                     {"# TURBULENCE", "TURBITER", "5"}});
    ASSERT_EQ(runProgram("vnprep", "bump 1", dir.path).status, 0);
    std::vector<fs::path> saved{dir.path / "bump.rsoa_0.00000E+00"};
    const RunResult r = runProgram("vnsolv", "bump 1", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<fs::path> steps;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind("bump.rsoa_", 0) == 0 && e.path() != saved[0] &&
          e.path().filename() != "bump.rsoa_000000")
        steps.push_back(e.path());
    std::sort(steps.begin(), steps.end());
    ASSERT_EQ(steps.size(), 3u) << r.out;
    saved.insert(saved.end(), steps.begin(), steps.end());
    for (std::size_t n = 1; n < saved.size(); ++n)
      EXPECT_NE(interiorNuTilde(saved[n]), interiorNuTilde(saved[n - 1])) << saved[n].filename();
  }
}

}  // namespace
}  // namespace vorn::test
