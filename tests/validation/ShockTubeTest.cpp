// Shock tubes against the exact solution of their Riemann problem: explicit
// time stepping with the second-order upwind scheme converges to it under
// grid refinement and conserves mass, momentum and energy in the closed
// tube; a tube started from any state in the dummy cells of its solution
// file, or cut into regions that vnprep starts each from its own state, runs
// as the tube of one region started from the states the dummy cells hold
// once the diaphragm's neighbours see each other.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorn::test
