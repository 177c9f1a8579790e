// Wall distances against the exact distance to a circular cylinder: the wall
// points that vnprep writes (centres of the no-slip wall faces of an O-grid
// around a cylinder of diameter 1 m) and the solver's nearest-point search
// give, for every cell centre at radius r, the distance r - 0.5 m, with an
// error that falls with the square of the spacing of the wall faces: the sag
// of the polygon of wall faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "CaseBuilder.h"
#include "OGridCases.h"
#include "PrepTools.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// Largest error of the wall distance over the cells of the O-grid of ni cells around.
double largestError(int ni) {
  OGridOptions o = cylinderGrid();
  o.ni = ni;
  o.nj = 16;
  o.nk = 2;
  o.levels = 1;
  const GridBlock b = oGrid(o);

  Region reg = makeRegion(b.ni, b.nj, b.nk);
  reg.flowModel = 1;
  reg.turbModel = 2;
  addFacePatches(reg, {BC_CONNECT, BC_CONNECT, BC_NOSLIP, BC_FARF, BC_SYMMETRY, BC_SYMMETRY});
  allocateGeometry(reg, 1);
  setNodes(
      reg, 1,
      [&](int i, int j, int k) {
        const long long n = b.at(i - 1, j - 1, k - 1);
        return Vec3{b.c[0][n], b.c[1][n], b.c[2][n]};
      },
      DummyNodes::Copies);
  computeGeometry(reg, 1);
  allocateCells(reg, 1, levelOf(reg, 1).wallDist);

  TempDir dir;
  Global g = makeGlobal({reg});
  g.turbOn = 1;
  g.casename = "cylinder";
  g.outputDir = dir.path.string() + "/";
  writeWallCoordinates(g, 1);
  turbWallDistance(g);

  const Region& r = regionOf(g, 1);
  const Level& l = levelOf(r, 1);
  double worst = 0.0;
  forEachCell(r, 1, [&](int i, int j, int k, int c) {
    if (!isInterior(l, i, j, k)) return;
    const double* x = l.xyzCentre.at(c);
    const double exact = std::hypot(x[0], x[1]) - 0.5;
    worst = std::max(worst, std::abs(std::sqrt(l.wallDist(c)) - exact));
  });
  return worst;
}

TEST(WallDistanceCylinder, ErrorFallsWithTheSquareOfTheWallSpacing) {
  const double e32 = largestError(32), e64 = largestError(64), e128 = largestError(128);
  std::printf("largest wall-distance error [m]: ni 32 %.3e, 64 %.3e, 128 %.3e; orders %.2f %.2f\n", e32, e64, e128,
              std::log2(e32 / e64), std::log2(e64 / e128));
  // The wall points are the centres of the polygon's sides, R cos(pi / ni)
  // from the axis: the largest error is that sag of the sides.
  for (const auto& [ni, e] : {std::pair{32, e32}, std::pair{64, e64}, std::pair{128, e128}})
    EXPECT_NEAR(e, 0.5 * (1.0 - std::cos(std::numbers::pi / ni)), 0.01 * e) << ni;
  EXPECT_GT(std::log2(e32 / e64), 1.8);
  EXPECT_GT(std::log2(e64 / e128), 1.8);
}

}  // namespace
}  // namespace vorn::test
