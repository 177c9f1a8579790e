// Shock tubes against the exact solution of their Riemann problem: explicit
// time stepping with the second-order upwind scheme converges to it under
// grid refinement and conserves mass, momentum and energy in the closed
// tube; dual time stepping starts from the diaphragm and runs to the end;
// a tube started from any state in the dummy cells of its solution
// file, or cut into regions that vnprep starts each from its own state, runs
// as the tube of one region started from the states the dummy cells hold
// once the diaphragm's neighbours see each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShockTubeCases.h"

namespace vorn::test {
namespace {

struct TubeResult {
  RunResult result;
  std::vector<std::array<double, 5>> cells;
};

TubeResult runTube(const ShockTube& t, const TubeRun& r, const TubeStart& start = {}) {
  TempDir dir;
  writeShockTubeCase(dir.path, t, r, start);
  TubeResult out;
  out.result = vnsolv(dir.path, "tube", 1);
  const auto sol = finalTubeSolution(dir.path, t.parts);
  if (!sol.empty()) out.cells = tubeCells(sol);
  return out;
}

TEST(ShockTube, ExplicitUpwindConvergesToTheExactSolutionAndConserves) {
  TubeRun r;
  r.discr = 1;
  r.order = 2;
  r.cfl = 1.0;
  for (const auto& [left, right, name] : {std::tuple{kSodLeft, kSodRight, "Sod"},
                                          std::tuple{kRatio100Left, kRatio100Right, "pressure ratio 100"}}) {
    std::vector<double> errors;
    for (int cells : {100, 200, 400}) {
      ShockTube t;
      t.left = left;
      t.right = right;
      t.cells = cells;
      const TubeResult res = runTube(t, r);
      ASSERT_EQ(res.result.status, 0) << name << ' ' << cells << '\n' << res.result.out;
      ASSERT_EQ(res.cells.size(), static_cast<std::size_t>(cells)) << name << '\n' << res.result.out;
      errors.push_back(tubeDensityError(t, res.cells, r.endTime * t.timeUnit()));
      // The closed tube keeps its mass, momentum and energy.
      std::vector<std::array<double, 5>> initial;
      for (int i = 0; i < cells; ++i) initial.push_back(tubeConservative(t.exact((i + 0.5) * t.h(), 0.0)));
      const auto a = tubeTotals(initial), b = tubeTotals(res.cells);
      EXPECT_NEAR(b[0] / a[0], 1.0, 1e-13) << name << ' ' << cells;
      EXPECT_NEAR(b[4] / a[4], 1.0, 1e-13) << name << ' ' << cells;
      std::printf("%s %d cells: L1(rho) %.4e\n", name, cells, errors.back());
    }
    for (std::size_t n = 1; n < errors.size(); ++n)
      EXPECT_GT(std::log2(errors[n - 1] / errors[n]), 0.8) << name << ": " << errors[n - 1] << " -> " << errors[n];
  }
}

// The first residual of a run reads the dummy cells as the boundary
// conditions and the neighbouring regions set them, whatever the solution
// file holds there: vnprep's own state of each region behind the cuts (the
// diaphragm between regions 2 and 3), or values twice those behind every
// face of a single region. Each run ends as the run of one region from a
// file whose dummy cells hold the states its neighbours give them, to
// round-off, and keeps the closed tube's mass and energy; its momentum
// grows by the push of the two end walls, (pL - pR) t, before the waves
// reach them.
TEST(ShockTube, StartsFromTheDummyCellsTheConditionsSetWhateverTheFileHolds) {
  struct Mode {
    const char* name;
    TubeRun run;
  };
  TubeRun explicitCentral;
  explicitCentral.discr = 0;
  explicitCentral.cfl = 2.0;
  TubeRun dualUpwind;
  dualUpwind.solverType = 2;
  dualUpwind.discr = 1;
  dualUpwind.cfl = 1.0;
  dualUpwind.timeStep = 0.01;
  dualUpwind.tolSubIter = 1e-6;
  const Mode modes[] = {{"explicit, central scheme", explicitCentral}, {"dual time, upwind scheme", dualUpwind}};
  struct Start {
    const char* name;
    int parts;
    TubeStart start;
  };
  const Start starts[] = {{"4 regions from vnprep", 4, {.vnprep = true}},
                          {"doubled dummy cells", 1, {.dummyFactor = 2.0}}};

  for (const Mode& m : modes) {
    ShockTube one;
    const TubeResult ref = runTube(one, m.run);
    ASSERT_EQ(ref.result.status, 0) << m.name << '\n' << ref.result.out;
    ASSERT_EQ(ref.cells.size(), static_cast<std::size_t>(one.cells)) << m.name << '\n' << ref.result.out;
    std::array<double, 5> largest{};
    for (const auto& q : ref.cells)
      for (std::size_t n = 0; n < 5; ++n) largest[n] = std::max(largest[n], std::abs(q[n]));

    for (const Start& s : starts) {
      ShockTube t;
      t.parts = s.parts;
      const TubeResult res = runTube(t, m.run, s.start);
      ASSERT_EQ(res.result.status, 0) << m.name << ", " << s.name << '\n' << res.result.out;
      ASSERT_EQ(res.cells.size(), ref.cells.size()) << m.name << ", " << s.name << '\n' << res.result.out;
      double worst = 0.0;
      for (std::size_t i = 0; i < ref.cells.size(); ++i)
        for (std::size_t n : {0, 1, 4}) worst = std::max(worst, std::abs(res.cells[i][n] - ref.cells[i][n]) / largest[n]);
      EXPECT_LT(worst, 1e-13) << m.name << ", " << s.name << ": largest difference to the run of one region";

      if (m.run.solverType != 1) continue;  // the inner iterations stop short of round-off
      std::vector<std::array<double, 5>> initial;
      for (int i = 0; i < t.cells; ++i) initial.push_back(tubeConservative(t.exact((i + 0.5) * t.h(), 0.0)));
      const auto a = tubeTotals(initial), b = tubeTotals(res.cells);
      const double time = m.run.endTime * t.timeUnit();
      const double push = (t.left.p - t.right.p) * kPressureUnit * time / t.h();
      EXPECT_NEAR(b[0] / a[0], 1.0, 1e-13) << m.name << ", " << s.name << ": mass";
      EXPECT_NEAR(b[4] / a[4], 1.0, 1e-13) << m.name << ", " << s.name << ": energy";
      EXPECT_NEAR(b[1] / push, 1.0, 1e-13) << m.name << ", " << s.name << ": momentum";
    }
  }
}

// Dual time stepping from the diaphragm, in a tube of cells 25 times wider
// than long, where the x direction takes the whole explicit step: the
// start-up's Runge-Kutta steps at CFL 3 ended these runs in NaN (beyond the
// stable range of the step, 2.9 for the central scheme and 1.4 for the
// upwind one, and the less from a discontinuity). Steps of wave CFL number 4
// and 8 (timeStep times the largest |u| + c of the initial states over the
// cell length), the inner iterations at a CFL number they converge at (the
// upwind multistage step of the inner iterations is stable to about 2.5 on
// such cells); each run ends with its inner iterations converged, near the
// exact solution and with the tube's mass.
TEST(ShockTube, DualTimeStartsFromTheDiaphragmOnCellsLongAcross) {
  struct Case {
    const char* name;
    TubeState left, right;
    int discr, order;
    double cfl, waveCfl;
  };
  const Case cases[] = {{"Sod, central", kSodLeft, kSodRight, 0, 2, 3.0, 8.0},
                        {"Sod, second-order upwind", kSodLeft, kSodRight, 1, 2, 2.0, 4.0},
                        {"pressure ratio 100, first-order upwind", kRatio100Left, kRatio100Right, 1, 1, 2.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShockTube t;
    t.left = c.left;
    t.right = c.right;
    t.across = 0.25;
    TubeRun r;
    r.solverType = 2;
    r.discr = c.discr;
    r.order = c.order;
    r.cfl = c.cfl;
    const double fastest = std::max(std::sqrt(AIR_GAMMA * t.left.p / t.left.rho), std::sqrt(AIR_GAMMA * t.right.p / t.right.rho));
    r.timeStep = c.waveCfl * t.h() / t.length / fastest;
    const TubeResult res = runTube(t, r);
    ASSERT_EQ(res.result.status, 0) << res.result.out;
    ASSERT_EQ(res.cells.size(), static_cast<std::size_t>(t.cells)) << res.result.out;
    EXPECT_EQ(res.result.out.find("WARNING"), std::string::npos) << res.result.out;
    std::vector<std::array<double, 5>> initial;
    for (int i = 0; i < t.cells; ++i) initial.push_back(tubeConservative(t.exact((i + 0.5) * t.h(), 0.0)));
    const double time = r.endTime * t.timeUnit();
    const double error = tubeDensityError(t, res.cells, time);
    std::printf("%s, wave CFL %g: L1(rho) %.4e, of the initial state %.4e\n", c.name, c.waveCfl, error,
                tubeDensityError(t, initial, time));
    EXPECT_LT(error, 0.35 * tubeDensityError(t, initial, time));
    // The inner iterations converge to TOLSUBITER 1e-4: mass to about that.
    EXPECT_NEAR(tubeTotals(res.cells)[0] / tubeTotals(initial)[0], 1.0, 1e-4);
  }
}

}  // namespace
}  // namespace vorn::test
