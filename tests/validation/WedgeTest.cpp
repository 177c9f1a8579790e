// Supersonic inviscid flow at Mach 2 over a 10 degree compression ramp: the
// attached oblique shock of the exact solution, angle 39.31 degrees and
// pressure ratio 1.7066.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {


namespace fs = std::filesystem;

constexpr int NI = 64, NJ = 32, NK = 2;
constexpr double HEIGHT = 1.5;                         // channel top [m]
const double kRamp = 10.0 * std::numbers::pi / 180.0;  // ramp angle, from x = 0
const double kShock = 39.31393184481887 * std::numbers::pi / 180.0;
constexpr double kPressureRatio = 1.706578604000033;
const FlowState kMach2{1.2092037332956065, 680.5252971051111, 0.0, 0.0, 100000.0, 1.4};

double wallHeight(double x) { return x > 0.0 ? x * std::tan(kRamp) : 0.0; }

// x from -0.5 to 1.5 m, y from the wall to 1.5 m, 0.1 m deep.
GridBlock wedgeGrid() {
  return makeBlock(NI, NJ, NK, [](int i, int j, int k) -> std::array<double, 3> {
    const double x = -0.5 + 2.0 * i / NI;
    const double yw = wallHeight(x);
    return {x, yw + (HEIGHT - yw) * j / NJ, 0.05 * k};
  });
}

const std::string kWedgeInput = inputText(
    "Mach 2 flow over a 10 degree ramp.",
    {referenceSection(kMach2),
     kEulerSection,
     {"# NUMERICS",
      {{"CFL", "4.0"}, {"SMOOCF", "0.6"}, {"DISCR", "1"}, {"ORDER", "2"}, {"LIMFAC", "5.0"}, {"ENTROPY", "0.05"}}},
     {"# TIMESTEP",
      {{"FLOWTYPE", "0"},
       {"MAXITER", "3000"},
       {"RESTOL", "1.0e-6"},
       {"WRIITER", "100000"},
       {"PRNITER", "100"},
       {"STARTITER", "0"}}},
     {"# MULTIGRID", {{"START", "1"}, {"CYCLE", "0"}}}});

const std::string kWedgeBoundaries =
    inputText("Free stream at the entry, the exit and the top; ramp and sides slip walls.",
              {farfieldSection(2.0, 1.0e5, 288.15), slipWallSection()});

struct Cell {
  double x, y, p, dy;
};

// Centres, pressures and heights of the interior cells, [j][i].
std::vector<std::vector<Cell>> cells(const GridBlock& g, const RegionSolution& s) {
  std::vector<std::vector<Cell>> out(NJ + 1, std::vector<Cell>(NI + 1));
  for (int j = 1; j <= NJ; ++j)
    for (int i = 1; i <= NI; ++i) {
      double x = 0.0, y = 0.0;
      for (int c = 0; c < 8; ++c) {
        const long long n = g.at(i - 1 + (c & 1), j - 1 + ((c >> 1) & 1), (c >> 2) & 1);
        x += g.c[0][n] / 8.0;
        y += g.c[1][n] / 8.0;
      }
      const long long m = s.cell(i, j, 1);
      const double rho = s.cv[0][m];
      const double q2 = (s.cv[1][m] * s.cv[1][m] + s.cv[2][m] * s.cv[2][m] + s.cv[3][m] * s.cv[3][m]) / rho;
      const double p = 0.4 * (s.cv[4][m] - 0.5 * q2);
      const double dy = g.c[1][g.at(i - 1, j, 0)] - g.c[1][g.at(i - 1, j - 1, 0)];
      out[j][i] = {x, y, p, dy};
    }
  return out;
}

TEST(ObliqueShock, AngleAndPressureRatioBehindTheShock) {
  TempDir dir;
  CaseGrid cg = cutBlock(wedgeGrid(), 1, 1, {80, 80, 60, 80, 60, 60});
  writeCaseGrid(dir.path, "wedge", cg, 1, kMach2);
  writeFile(dir.path / "wedge.rin", kWedgeInput);
  writeFile(dir.path / "wedge.rbc", kWedgeBoundaries);
  const RunResult r = vnsolv(dir.path, "wedge");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto lines = convergenceLines(r.out);
  ASSERT_FALSE(lines.empty());
  ASSERT_LE(lines.back().logRes, -6.0) << r.out;
  char name[32];
  std::snprintf(name, sizeof name, "wedge.rsoa_%06d", lines.back().iter);
  const auto c = cells(cg.blocks[0], readSolutionText(dir.path / name, 1)[0]);
  const double p1 = kMach2.p, p2 = kPressureRatio * p1, pMid = 0.5 * (p1 + p2);

  // Shock position on each column: where the pressure first falls below the
  // mean of the two exact states, going up from the ramp.
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int n = 0;
  for (int i = 1; i <= NI; ++i) {
    if (c[1][i].x < 0.4 || c[1][i].x > 1.4) continue;
    for (int j = 2; j <= NJ; ++j) {
      if (c[j][i].p >= pMid) continue;
      const Cell& a = c[j - 1][i];
      const Cell& b = c[j][i];
      const double y = a.y + (b.y - a.y) * (a.p - pMid) / (a.p - b.p);
      EXPECT_NEAR(y, a.x * std::tan(kShock), 1.0 * a.dy) << "column " << i << " at x = " << a.x;
      sx += a.x;
      sy += y;
      sxx += a.x * a.x;
      sxy += a.x * y;
      ++n;
      break;
    }
  }
  ASSERT_GT(n, 20);
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  // One cell height over the length of the fit.
  EXPECT_NEAR(std::atan(slope), kShock, std::atan(0.04 / 1.0));

  // Uniform state between the ramp and the shock, away from both ends.
  double sum = 0.0;
  int m = 0;
  for (int j = 1; j <= NJ; ++j)
    for (int i = 1; i <= NI; ++i) {
      const Cell& e = c[j][i];
      if (e.x < 0.5 || e.x > 1.3 || e.y > e.x * std::tan(kShock) - 3.0 * e.dy) continue;
      sum += e.p / p1;
      ++m;
    }
  ASSERT_GT(m, 30);
  EXPECT_NEAR(sum / m, kPressureRatio, 0.02 * kPressureRatio);
}

}  // namespace
}  // namespace vorn::test
