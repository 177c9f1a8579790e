// The multistage step, the Runge-Kutta step and grid sequencing on cases set
// up by the solver's own start-up from case files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "IndexHelpers.h"
#include "Multigrid.h"
#include "Routines.h"
#include "ShockTubeCases.h"
#include "TestUtil.h"
#include "TimeInt.h"

namespace vorn::test {
namespace {


namespace fs = std::filesystem;

// Start-up of the case "box" in dir, quietly; the history files are closed
// again when the object goes away.
struct StartedCase {
  Global g;
  explicit StartedCase(const fs::path& dir) {
    startFlowSolver(g, dir, "box");
  }
  ~StartedCase() { endFlowSolver(g); }
  Level& level(int r = 1) { return levelOf(regionOf(g, r), regionOf(g, r).curLevel); }
  int cell(int i, int j, int k, int r = 1) {
    const Region& reg = regionOf(g, r);
    return linearIndex(i, j, k, cellStrides(reg, reg.curLevel));
  }
};

// A regular box of n^3 cells of 0.05 m with the gas at rest.
BoxOptions restingBox(int n, bool unsteady) {
  BoxOptions o;
  o.grid = makeBlock(n, n, n, [](int i, int j, int k) -> std::array<double, 3> {
    return {0.05 * i, 0.05 * j, 0.05 * k};
  });
  o.initial = FlowState{1.2, 0.0, 0.0, 0.0, 1.0e5, 1.4};
  o.mach = 0.0;
  o.unsteady = unsteady;
  return o;
}

constexpr double kAccel = 50.0;  // body acceleration along x [m/s^2]

// Gas at rest under a constant acceleration a: the residual of a cell far
// from the boundaries is the source alone, R = -V rho (0, a, 0, 0, u a). The
// classical scheme integrates the linear growth of rho u and the quadratic
// growth of rho E exactly; rhs keeps the last stage's residual and rhsSum
// the weighted sum of the first three.
TEST(RungeKuttaStep, CombinesStageResidualsOfUniformAcceleration) {
  TempDir dir;
  writeBoxCase(dir.path, kCentralNumerics, restingBox(19, true));
  StartedCase c(dir.path);
  Global& g = c.g;
  ASSERT_EQ(g.nStages, 4);
  g.accelType = 1;
  g.accelX = kAccel;
  g.deltaT = 1.0e-4;
  rungeKutta(g);

  const Level& l = c.level();
  const int n = c.cell(10, 10, 10);
  const double rho = 1.2, dt = g.deltaT, vol = l.vol(n);
  const double e0 = 1.0e5 / 0.4;
  EXPECT_NEAR(l.cv(1, n), rho, 1e-13);
  EXPECT_NEAR(l.cv(2, n), rho * kAccel * dt, 1e-14);
  EXPECT_NEAR(l.cv(5, n) - e0, 0.5 * rho * kAccel * kAccel * dt * dt, 1e-8);
  EXPECT_NEAR(l.rhs(2, n), -vol * rho * kAccel, 1e-12);
  EXPECT_NEAR(l.rhs(5, n), -vol * rho * kAccel * (kAccel * dt), 1e-12);
  EXPECT_NEAR(l.rhsSum(2, n), -5.0 * vol * rho * kAccel, 1e-12);
  EXPECT_NEAR(l.rhsSum(5, n), -2.0 * vol * rho * kAccel * kAccel * dt, 1e-12);
  for (int m = 1; m <= 5; ++m) EXPECT_NEAR(l.cvOld(m, n), m == 1 ? rho : (m == 5 ? e0 : 0.0), 1e-9);
}

// The hybrid step scales every stage by cfl alpha(k) tstep / vol from the
// state at its start: under a constant acceleration rho u ends at
// alpha(5) tau rho a and rho E grows by alpha(4) rho (tau a)^2, with
// tau = cfl tstep.
TEST(HybridMultistageStep, UsesTheStageCoefficients) {
  TempDir dir;
  writeBoxCase(dir.path, "CFL        2.0\nSMOOCF     -1.0\nDISCR      0\n", restingBox(19, false));
  StartedCase c(dir.path);
  Global& g = c.g;
  const Region& reg = regionOf(g, 1);
  ASSERT_EQ(g.nStages, 5);
  g.accelType = 1;
  g.accelX = kAccel;
  int formForcing = 0, addForcing = 0;
  hybridMultistage(g, formForcing, addForcing);

  const Level& l = c.level();
  const int n = c.cell(10, 10, 10);
  const double tau = reg.cfl * l.tstep(n);
  EXPECT_NEAR(l.cv(2, n), reg.alpha[4] * tau * 1.2 * kAccel, 1e-14);
  EXPECT_NEAR(l.cv(5, n) - 1.0e5 / 0.4, reg.alpha[3] * 1.2 * (tau * kAccel) * (tau * kAccel), 1e-9);
  EXPECT_EQ(reg.stage, 5);
}

// The start-up of dual time stepping makes its two explicit steps with the
// Runge-Kutta set without smoothing, and hands the implicit steps
// the stage set, CFL number and smoothing that the settings derived: the
// finest level of multigrid cycles of the central scheme keeps its damped
// set (without smoothing, or with a smoothed step of CFL 2.4 at most) (lost, the inner cycles' finest level stepped with
// the central set, which leaves modes at 2 sqrt(2) i undamped).
TEST(DualTimeStartUp, HandsTheImplicitStepsTheDerivedStageSets) {
  struct Case {
    const char* name;
    const char* numerics;
    int cycle, levels;
    bool damped;
  };
  const Case cases[] = {
      {"W-cycles, CFL 3", kCentralNumerics, 2, 2, true},
      {"V-cycles, CFL 2", "CFL        2.0\nSMOOCF     -1.0\nDISCR      0\n", 1, 2, true},
      {"W-cycles, CFL 3.5", "CFL        3.5\nSMOOCF     -1.0\nDISCR      0\n", 2, 2, true},
      {"W-cycles, CFL 4, smoothing", "CFL        4.0\nSMOOCF     0.5\nDISCR      0\n", 2, 2, true},
      {"W-cycles, CFL 6, smoothing", "CFL        6.0\nSMOOCF     0.6\nDISCR      0\n", 2, 2, false},
      {"single grid, CFL 3", kCentralNumerics, 0, 2, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    TempDir dir;
    BoxOptions o = restingBox(8, true);
    o.levels = t.levels;
    writeBoxCase(dir.path, t.numerics, o);
    editInput(dir.path / "box.rin", {{"SOLVERTYPE", "2"}, {"CYCLE", std::to_string(t.cycle)}});
    StartedCase c(dir.path);
    Global& g = c.g;
    const Region derived = regionOf(g, 1);
    const int timedis = g.timedis, nStages = g.nStages;
    ASSERT_EQ(timedis, TIMEDIS_HYBRID);
    ASSERT_EQ(derived.alphaFinest != derived.alpha, t.damped);

    GrowingSteps growing;
    dualTimeStartUp(g, 1.0e-4, false, growing);
    const Region& reg = regionOf(g, 1);
    EXPECT_EQ(g.timedis, timedis);
    EXPECT_EQ(g.nStages, nStages);
    EXPECT_EQ(reg.alpha, derived.alpha);
    EXPECT_EQ(reg.alphaFinest, derived.alphaFinest);
    EXPECT_EQ(levelStageCoefficients(g, reg, 1), derived.alphaFinest);
    EXPECT_EQ(levelStageCoefficients(g, reg, 2), derived.alpha);
    EXPECT_EQ(reg.cflFinest, derived.cflFinest);
    EXPECT_EQ(reg.dissStage, derived.dissStage);
    EXPECT_EQ(reg.beta, derived.beta);
    EXPECT_EQ(reg.cfl, derived.cfl);
    EXPECT_EQ(reg.smoocf, derived.smoocf);
  }
}

// A start-up whose explicit steps leave a cell without density or pressure
// says so, with the time the run started from (the state after them, which
// the first implicit step then failed from, is at a time the run was never
// asked for): a tube whose gas streams apart from its middle at Mach 2.5
// each way leaves a vacuum there, which the first-order upwind step at the
// start-up's CFL number overshoots.
TEST(DualTimeStartUp, SaysWhenItFails) {
  ShockTube t;
  t.cells = 64;
  t.left = {1.0, -3.0, 1.0};
  t.right = {1.0, 3.0, 1.0};
  TubeRun r;
  r.solverType = 2;
  r.discr = 1;
  r.order = 1;
  r.timeStep = 0.05;
  r.endTime = 0.1;
  TempDir dir;
  writeShockTubeCase(dir.path, t, r);
  const RunResult run = vnsolv(dir.path, "tube", 1);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("\nERROR (proc. 00000) - quantity out of range: density or pressure, start-up of dual time "
                         "stepping failed, time= 0.00000E+00\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("density residual"), std::string::npos) << run.out;
}

// The states (conservative and dependent variables of every cell of every
// region at its current level) after three multistage steps of the case
// `name` in dir, started afresh; vary(g) changes the started case first.
std::vector<double> statesAfterSteps(const fs::path& dir, const std::string& name,
                                     const std::function<void(Global&)>& vary) {
  Global g;
  startFlowSolver(g, dir, name);
  vary(g);
  int formForcing = 0, addForcing = 0;
  for (int step = 0; step < 3; ++step) hybridMultistage(g, formForcing, addForcing);
  std::vector<double> states;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, reg.curLevel);
    states.insert(states.end(), l.cv.storage().begin(), l.cv.storage().end());
    states.insert(states.end(), l.dv.storage().begin(), l.dv.storage().end());
  }
  endFlowSolver(g);
  return states;
}

void expectSameBits(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t n = 0; n < a.size(); ++n) ASSERT_EQ(a[n], b[n]) << "value " << n;
}

// The central stage with residual smoothing takes each plane through the
// scaling and the smoothing's forward steps as the flux sweep completes it;
// an acceleration source, here of zero, makes it run the sweeps one after
// the other. Both give the same states (slip walls and farfield patches on
// the bump channel).
TEST(HybridMultistageStep, PlaneByPlaneStageMatchesSeparateSweeps) {
  TempDir dir;
  writeBumpCase(dir.path);
  std::vector<double> cv[2];
  for (int run = 0; run < 2; ++run) {
    cv[run] = statesAfterSteps(dir.path, "bump", [&](Global& g) {
      Region& reg = regionOf(g, 1);
      ASSERT_GT(reg.smoocf, 0.0);
      ASSERT_EQ(reg.discr, SCHEME_CENTRAL);
      g.accelType = run == 0 ? ACCEL_OFF : ACCEL_ON;
      g.accelX = g.accelY = g.accelZ = 0.0;
    });
  }
  expectSameBits(cv[0], cv[1]);
}

// With more than one processor the stage scales, smooths and updates in
// separate sweeps over each region, and sends the updated cells before it
// forms their dependent variables; with one it does all in one sweep over
// the planes. With every region on this processor both give the same states
// bit for bit: on the bump channel (the planes taken through the smoothing
// as the flux sweep completes them), on the channel cut into four regions
// (connections), and on a turbulent channel (Navier-Stokes: viscous fluxes
// and transport properties).
struct SmoothingPathCase {
  const char* name;
  void (*write)(const fs::path& dir);
};

class UnfusedSmoothing : public ::testing::TestWithParam<SmoothingPathCase> {};

TEST_P(UnfusedSmoothing, MatchesTheFusedStageBitForBit) {
  TempDir dir;
  GetParam().write(dir.path);
  const std::vector<double> fused = statesAfterSteps(dir.path, "bump", [](Global& g) {
    ASSERT_EQ(g.nProcs, 1);
    for (const Region& reg : g.regions) ASSERT_GT(reg.smoocf, 0.0);
  });
  const std::vector<double> unfused = statesAfterSteps(dir.path, "bump", [](Global& g) { g.nProcs = 2; });
  expectSameBits(fused, unfused);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnfusedSmoothing,
                         ::testing::Values(SmoothingPathCase{"Bump", [](const fs::path& d) { writeBumpCase(d); }},
                                           SmoothingPathCase{"BumpInFourRegions",
                                                             [](const fs::path& d) { writeBumpCase(d, 2, 2); }},
                                           SmoothingPathCase{"TurbulentChannel",
                                                             [](const fs::path& d) { writeTurbulentBumpCase(d); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Grid sequencing gives every fine cell the state of the coarse cell that
// covers it; a last fine layer beyond the coarse cells (odd counts) takes
// the nearest coarse cell. Dummy cells and dependent variables follow.
TEST(RefineGridLevel, CopiesCoarseCellsIncludingOddLayers) {
  TempDir dir;
  BoxOptions o;
  o.grid = distortedBox(9, 6, 5, 99u);  // level 2: 4 x 3 x 2 cells
  o.levels = 2;
  o.startLevel = 2;
  writeBoxCase(dir.path, kCentralNumerics, o);
  StartedCase c(dir.path);
  Global& g = c.g;
  Region& reg = regionOf(g, 1);
  ASSERT_EQ(reg.curLevel, 2);

  // A distinct state in every coarse cell.
  Level& lc = levelOf(reg, 2);
  auto coarseRho = [](int i, int j, int k) { return 1.0 + 0.01 * i + 0.001 * j + 0.0001 * k; };
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 4; ++i) lc.cv(1, c.cell(i, j, k)) = coarseRho(i, j, k);

  refineGridLevel(g);
  EXPECT_EQ(g.curLevel, 1);
  EXPECT_EQ(g.startLevel, 1);
  EXPECT_EQ(reg.curLevel, 1);

  const Level& lf = levelOf(reg, 1);
  const double u = kBumpFreeStream.u, rhoU = kBumpFreeStream.rho * u;
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 9; ++i) {
        const int n = c.cell(i, j, k);
        const int ic = std::min((i + 1) / 2, 4), jc = (j + 1) / 2, kc = std::min((k + 1) / 2, 2);
        ASSERT_EQ(lf.cv(1, n), coarseRho(ic, jc, kc)) << i << " " << j << " " << k;
        ASSERT_EQ(lf.cv(2, n), rhoU);
        ASSERT_NEAR(lf.dv(1, n), rhoU / coarseRho(ic, jc, kc), 1e-12);
      }
  // Every dummy cell holds a refreshed, physical state.
  const Box all = cellRangeWithDummies(reg, 1);
  const Strides s = cellStrides(reg, 1);
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        const int n = linearIndex(i, j, k, s);
        ASSERT_TRUE(std::isfinite(lf.dv(5, n)) && lf.dv(5, n) > 0.0) << i << " " << j << " " << k;
      }
}

}  // namespace
}  // namespace vorn::test
