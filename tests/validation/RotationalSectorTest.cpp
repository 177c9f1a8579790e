// Axisymmetric flow through an annular duct (a bump on the hub, Mach 0.5 at
// both ends) computed on sectors of 15 and 30 degrees with the same cell
// angle, their theta faces rotational periodic (type 120): the converged flow
// is axisymmetric, without swirl, and the same in every cell ring of both
// sectors to round-off, whatever the sector's angle and where it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

constexpr int NI = 24, NJ = 8;
const double kCellAngle = 7.5 * std::numbers::pi / 180.0;

struct Sector {
  double theta0;
  int nk;  // cells around
};

// Pressure, density, axial, radial and swirl velocity of every cell (i, j, k)
// of a converged sector, k running fastest.
struct RingFlow {
  std::vector<std::array<double, 5>> cells;
  const std::array<double, 5>& at(int i, int j, int k, int nk) const {
    return cells[static_cast<std::size_t>(((i - 1) * NJ + (j - 1)) * nk + (k - 1))];
  }
};

struct SectorRun {
  RunResult result;
  std::vector<ConvergenceLine> lines;
  RingFlow flow;
};

SectorRun runSector(const Sector& s) {
  TempDir dir;
  SectorRun run;
  writeCaseGrid(dir.path, "duct", annularSectorCase(NI, NJ, s.nk, s.theta0, s.nk * kCellAngle), 1, freeStream());
  RunSettings settings;
  settings.cycle = 0;
  settings.cfl = 6.0;
  settings.smoocf = 0.6;
  settings.maxIter = 6000;
  settings.resTol = 1e-13;
  settings.prnIter = 100;
  writeFile(dir.path / "duct.rin", userInputText(settings));
  writeFile(dir.path / "duct.rbc", boundaryInputText());
  run.result = vnsolv(dir.path, "duct");
  run.lines = convergenceLines(run.result.out);
  if (run.result.status != 0 || run.lines.empty()) return run;
  char file[64];
  std::snprintf(file, sizeof file, "duct.rsoa_%06d", run.lines.back().iter);
  const RegionSolution sol = readSolutionText(dir.path / file, 1).at(0);
  for (int i = 1; i <= NI; ++i)
    for (int j = 1; j <= NJ; ++j)
      for (int k = 1; k <= s.nk; ++k) {
        const long long c = sol.cell(i, j, k);
        const double rho = sol.cv[0][c], u = sol.cv[1][c] / rho, v = sol.cv[2][c] / rho, w = sol.cv[3][c] / rho;
        const double p = (AIR_GAMMA - 1.0) * (sol.cv[4][c] - 0.5 * rho * (u * u + v * v + w * w));
        const double theta = s.theta0 + (k - 0.5) * kCellAngle;
        run.flow.cells.push_back({p, rho, u, v * std::cos(theta) + w * std::sin(theta),
                                  w * std::cos(theta) - v * std::sin(theta)});
      }
  return run;
}

TEST(RotationalSector, SectorsOfTwoAnglesGiveTheSameAxisymmetricFlow) {
  const Sector sectors[] = {{0.0, 2}, {0.3, 4}};
  std::future<SectorRun> futures[2];
  for (int c = 0; c < 2; ++c) futures[c] = std::async(std::launch::async, runSector, sectors[c]);
  SectorRun runs[2];
  for (int c = 0; c < 2; ++c) {
    runs[c] = futures[c].get();
    ASSERT_EQ(runs[c].result.status, 0) << runs[c].result.out;
    ASSERT_FALSE(runs[c].lines.empty()) << runs[c].result.out;
    EXPECT_LE(runs[c].lines.back().logRes, -12.0) << runs[c].result.out;
    std::printf("sector of %d cells around: %d steps, residual %.2f\n", sectors[c].nk, runs[c].lines.back().iter,
                runs[c].lines.back().logRes);
  }

  // Every cell of both sectors against cell k = 1 of the 15 degree sector in
  // its ring: pressure relative to the free stream's, density to its
  // density, velocities to its speed.
  const FlowState f = freeStream();
  const double scale[5] = {f.p, f.rho, f.u, f.u, f.u};
  double worst[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  double largestRadial = 0.0;
  for (int i = 1; i <= NI; ++i)
    for (int j = 1; j <= NJ; ++j) {
      const auto& ring = runs[0].flow.at(i, j, 1, sectors[0].nk);
      largestRadial = std::max(largestRadial, std::abs(ring[3]));
      for (int c = 0; c < 2; ++c)
        for (int k = 1; k <= sectors[c].nk; ++k) {
          const auto& q = runs[c].flow.at(i, j, k, sectors[c].nk);
          for (int m = 0; m < 5; ++m) {
            const double reference = m == 4 ? 0.0 : ring[static_cast<std::size_t>(m)];
            worst[m] = std::max(worst[m], std::abs(q[static_cast<std::size_t>(m)] - reference) / scale[m]);
          }
        }
    }
  std::printf("largest radial velocity %.3f m/s; largest differences in the rings: pressure %.2e, density %.2e, "
              "axial %.2e, radial %.2e, swirl %.2e (relative)\n",
              largestRadial, worst[0], worst[1], worst[2], worst[3], worst[4]);
  // The bump turns the flow: a radial velocity of some m/s, which a wrong
  // turn across the periodic faces would carry into swirl.
  EXPECT_GT(largestRadial, 5.0);
  for (int m = 0; m < 5; ++m) EXPECT_LE(worst[m], 1e-12) << "variable " << m;
}

}  // namespace
}  // namespace vorn::test
