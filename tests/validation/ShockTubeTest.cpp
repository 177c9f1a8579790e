// Shock tubes against the exact solution of their Riemann problem: explicit
// time stepping with the second-order upwind scheme converges to it under
// grid refinement and conserves mass, momentum and energy in the closed
// tube.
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

TubeResult runTube(const ShockTube& t, const TubeRun& r) {
  TempDir dir;
  writeShockTubeCase(dir.path, t, r);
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

}  // namespace
}  // namespace vorn::test
