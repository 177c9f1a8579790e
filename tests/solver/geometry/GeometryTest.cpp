#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "Format.h"
#include "Geometry.h"
#include "ModError.h"
#include "BodyGridCases.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

constexpr std::array<int, 6> WALLS = {BC_NOSLIP, BC_NOSLIP, BC_SLIPW, BC_FARF, BC_SYMMETRY, BC_OUTFLOW};

// One region with the given node map; dummy nodes as copies of the boundary
// nodes unless continued.
Global oneRegion(int ni, int nj, int nk, const test::NodeMap& f, bool continued = false,
                 std::array<int, 6> types = WALLS) {
  Region reg = test::makeRegion(ni, nj, nk, 2);
  test::addFacePatches(reg, types);
  test::allocateGeometry(reg);
  test::setNodes(reg, 1, f, continued ? test::DummyNodes::Continued : test::DummyNodes::Copies);
  return test::makeGlobal({reg});
}

const double* vec(const RealArray& a, const Region& reg, int i, int j, int k) {
  return a.at(linearIndex(i, j, k, nodeStrides(reg, 1)));
}
double vol(const Region& reg, int i, int j, int k) {
  return levelOf(reg, 1).vol(linearIndex(i, j, k, cellStrides(reg, 1)));
}

TEST(GeometryTest, UnitCube) {
  Global g = oneRegion(1, 1, 1, [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; });
  computeMetrics(g);
  const Region& reg = regionOf(g, 1);
  const Level& l = levelOf(reg, 1);
  for (int n : {1, 2}) {
    EXPECT_EQ(std::vector<double>(vec(l.si, reg, n, 1, 1), vec(l.si, reg, n, 1, 1) + 3), (std::vector<double>{-1, 0, 0}));
    EXPECT_EQ(std::vector<double>(vec(l.sj, reg, 1, n, 1), vec(l.sj, reg, 1, n, 1) + 3), (std::vector<double>{0, -1, 0}));
    EXPECT_EQ(std::vector<double>(vec(l.sk, reg, 1, 1, n), vec(l.sk, reg, 1, 1, n) + 3), (std::vector<double>{0, 0, -1}));
  }
  EXPECT_DOUBLE_EQ(vol(reg, 1, 1, 1), 1.0);
  const double* c = l.xyzCentre.at(linearIndex(1, 1, 1, cellStrides(reg, 1)));
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{0.5, 0.5, 0.5}));
  // Dummy cells behind a wall are flat: their centre lies on the boundary face.
  const double* d = l.xyzCentre.at(linearIndex(-1, 1, 1, cellStrides(reg, 1)));
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{0.0, 0.5, 0.5}));
}

TEST(GeometryTest, DistortedHexahedraCloseAndAffineCellsHaveTheirDeterminant) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> u(-0.2, 0.2);
  for (int trial = 0; trial < 100; ++trial) {
    double nodes[24];
    const int corner[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}};
    for (int n = 0; n < 8; ++n)
      for (int d = 0; d < 3; ++d) nodes[3 * n + d] = corner[n][d] + u(rng) + 5.0 * d;
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    // Each face traversed so that its vector points out of the cell.
    double sum[3] = {0, 0, 0};
    for (const auto& f : faces) {
      double q[12];
      for (int c = 0; c < 4; ++c)
        for (int d = 0; d < 3; ++d) q[3 * c + d] = nodes[3 * f[c] + d];
      double s[3];
      faceVector(q, s[0], s[1], s[2]);
      for (int d = 0; d < 3; ++d) sum[d] += s[d];
    }
    for (double s : sum) EXPECT_NEAR(s, 0.0, 1e-15);
  }
  // An affine cell: volume = determinant of the edge matrix.
  const double a[3][3] = {{1.1, 0.2, -0.1}, {0.3, 0.9, 0.15}, {0.05, -0.2, 1.3}};
  Global g = oneRegion(1, 1, 1, [&](int i, int j, int k) {
    const double p[3] = {i - 1.0, j - 1.0, k - 1.0};
    return std::array<double, 3>{a[0][0] * p[0] + a[0][1] * p[1] + a[0][2] * p[2] + 3.0,
                                 a[1][0] * p[0] + a[1][1] * p[1] + a[1][2] * p[2] - 2.0,
                                 a[2][0] * p[0] + a[2][1] * p[1] + a[2][2] * p[2] + 1.0};
  });
  computeMetrics(g);
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  EXPECT_NEAR(vol(regionOf(g, 1), 1, 1, 1), det, 1e-14);
}

// A rectilinear stretched grid: cell (i, j, k) has the volume dx(i) dy(j) dz(k).
double xs(int i) { return i + 0.1 * i * i; }
double ys(int j) { return 2.0 * j + 0.05 * j * j * j; }
double zs(int k) { return std::exp(0.3 * k); }
std::array<double, 3> stretched(int i, int j, int k) { return {xs(i), ys(j), zs(k)}; }
double stretchedVolume(int i, int j, int k) { return (xs(i + 1) - xs(i)) * (ys(j + 1) - ys(j)) * (zs(k + 1) - zs(k)); }

// The volume factor of the upwind limiter, the cube of the width of a face's
// two cells across it (mean volume over face area), on every face of the
// three directions, dummy layers included: from the volumes of the start, and
// again after the nodes have moved and the volumes were recomputed as grid
// motion does. The stored face normals and areas follow the face vectors
// likewise, every stored face.
TEST(GeometryTest, LimiterVolumesFollowTheVolumes) {
  Global g = oneRegion(3, 4, 5, stretched, true);
  computeMetrics(g);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const Box all = cellRangeWithDummies(reg, 1);
    const Strides cs = cellStrides(reg, 1), ns = nodeStrides(reg, 1);
    const RealArray* limVol[3] = {&l.limVolI, &l.limVolJ, &l.limVolK};
    for (int dir = 0; dir < 3; ++dir)
      for (int k = all.kbeg + (dir == 2); k <= all.kend; ++k)
        for (int j = all.jbeg + (dir == 1); j <= all.jend; ++j)
          for (int i = all.ibeg + (dir == 0); i <= all.iend; ++i) {
            const int c = linearIndex(i, j, k, cs);
            const int lower = c - (dir == 0 ? 1 : (dir == 1 ? cs.di : cs.dij));
            const double* s = (dir == 0 ? l.si : (dir == 1 ? l.sj : l.sk)).at(linearIndex(i, j, k, ns));
            const double width = 0.5 * (l.vol(lower) + l.vol(c)) / std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
            ASSERT_EQ((*limVol[dir])(linearIndex(i, j, k, ns)), width * width * width)
                << "direction " << dir << " face of cell " << i << " " << j << " " << k;
          }
    const RealArray* faces[3] = {&l.si, &l.sj, &l.sk};
    const RealArray* normals[3] = {&l.faceNormalI, &l.faceNormalJ, &l.faceNormalK};
    for (int dir = 0; dir < 3; ++dir)
      for (long long n = faces[dir]->lo2(); n <= faces[dir]->hi2(); ++n) {
        const double* s = faces[dir]->at(n);
        const double area = std::max(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), 1.0e-20);
        const double want[4] = {s[0] / area, s[1] / area, s[2] / area, area};
        for (int m = 0; m < 4; ++m)
          ASSERT_EQ((*normals[dir])(m + 1, n), want[m]) << "direction " << dir << " face " << n << " value " << m;
      }
  };
  check("start");
  const double before = l.limVolJ(linearIndex(2, 3, 4, nodeStrides(reg, 1)));
  for (double& x : l.xyz.storage()) x *= 1.5;
  computeFaceVectors(reg, 1);
  computeVolumes(reg, 1);
  EXPECT_NE(l.limVolJ(linearIndex(2, 3, 4, nodeStrides(reg, 1))), before);
  check("moved");
}

TEST(GeometryTest, DummyVolumesRepeatTheNearestInteriorCellExceptBehindConnections) {
  // Face 1 is a connection whose dummy nodes continue the grid.
  std::array<int, 6> types = WALLS;
  types[0] = BC_CONNECT;
  Global g = oneRegion(3, 4, 5, stretched, true, types);
  computeMetrics(g);
  const Region& reg = regionOf(g, 1);
  const Box all = cellRangeWithDummies(reg, 1);
  auto clampTo = [](int i, int n) { return i < 1 ? 1 : (i > n ? n : i); };
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        const int outside = (i < 1 || i > 3) + (j < 1 || j > 4) + (k < 1 || k > 5);
        const bool behindConnection = outside == 1 && i < 1;
        const double want = behindConnection ? stretchedVolume(i, j, k)
                                             : stretchedVolume(clampTo(i, 3), clampTo(j, 4), clampTo(k, 5));
        EXPECT_NEAR(vol(reg, i, j, k), want, 1e-12 * want) << i << "," << j << "," << k;
      }
}

TEST(GeometryTest, MetricChecksStopFaultyGrids) {
  auto unit = [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; };
  auto leftHanded = [](int i, int j, int k) { return std::array<double, 3>{j - 1.0, i - 1.0, k - 1.0}; };
  auto nanNode = [](int i, int j, int k) {
    return std::array<double, 3>{(i == 2 && j == 2 && k == 2) ? std::nan("") : i - 1.0, j - 1.0, k - 1.0};
  };
  auto allNan = [](int, int, int) { return std::array<double, 3>{std::nan(""), std::nan(""), std::nan("")}; };
  {
    Global g = oneRegion(2, 2, 2, leftHanded);
    EXPECT_EQ(test::stopOf([&] { computeMetrics(g); }),
              (test::Stop{ERR_VOLUME_BELOW_THRESHOLD,
                          "volume size below threshold or negative. Value = -1.00000E+00, region     1, "
                          "level 1, i,j,k=      1     1     1. The grid of the region is left-handed (one index "
                          "direction reversed)"}));
  }
  for (const test::NodeMap& f : {test::NodeMap(nanNode), test::NodeMap(allNan)}) {
    Global g = oneRegion(2, 2, 2, f);
    EXPECT_EQ(test::stopOf([&] { computeMetrics(g); }),
              (test::Stop{
                  ERR_FACE_VECTOR_SUM,
                  "sum of face vectors > 0. Value =          NaN, region     1, level 1, i,j,k=      1     1     1"}));
  }
  {
    // A face-vector sum that is large and negative fails like a positive one.
    Global g = oneRegion(2, 2, 2, unit);
    computeMetrics(g);
    Region& reg = regionOf(g, 1);
    levelOf(reg, 1).si(1, linearIndex(3, 2, 1, nodeStrides(reg, 1))) += 5.0;  // i-max face of cell (2, 2, 1)
    EXPECT_EQ(test::stopOf([&] { checkMetrics(g, 1); }),
              (test::Stop{
                  ERR_FACE_VECTOR_SUM,
                  "sum of face vectors > 0. Value = -5.00000E+00, region     1, level 1, i,j,k=      2     2     1"}));
  }
}

// An interior cell without volume (coincident nodes: a node plane lying on
// the next, or every node at one point) is named like a negative volume,
// before any iteration divides by it. A value with a three-digit exponent
// keeps its exponent letter.
TEST(GeometryTest, MetricChecksNameCellsWithoutVolumeAndTinyValues) {
  auto flatPlane = [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k == 3 ? 1.0 : 0.0}; };
  auto onePoint = [](int, int, int) { return std::array<double, 3>{0.5, 0.5, 0.5}; };
  auto unit = [](int i, int j, int k) { return std::array<double, 3>{i - 1.0, j - 1.0, k - 1.0}; };
  struct Case {
    const char* what;
    test::NodeMap nodes;
    std::function<void(Region&)> change;  // after the metrics, then checked again
    test::Stop stop;
  };
  const std::string cell111 = ", region     1, level 1, i,j,k=      1     1     1";
  const Case cases[] = {
      {"node plane 2 on plane 1", flatPlane, {},
       {ERR_VOLUME_BELOW_THRESHOLD, "volume size below threshold or negative. Value =  0.00000E+00" + cell111}},
      {"every node at one point", onePoint, {},
       {ERR_VOLUME_BELOW_THRESHOLD, "volume size below threshold or negative. Value =  0.00000E+00" + cell111}},
      {"volume of a three-digit exponent", unit,
       [](Region& reg) { levelOf(reg, 1).vol(linearIndex(1, 1, 1, cellStrides(reg, 1))) = -4.85686e-319; },
       {ERR_VOLUME_BELOW_THRESHOLD, "volume size below threshold or negative. Value = -4.85686E-319" + cell111}},
      {"face-vector sum of a three-digit exponent", unit,
       [](Region& reg) {
         // cell (1, 1, 1) without faces but a tiny i-min face
         Level& l = levelOf(reg, 1);
         const Strides s = nodeStrides(reg, 1);
         const int m = linearIndex(1, 1, 1, s);
         for (int d = 1; d <= 3; ++d) {
           l.si(d, m) = l.si(d, m + 1) = l.sj(d, m) = l.sj(d, m + s.di) = l.sk(d, m) = l.sk(d, m + s.dij) = 0.0;
         }
         l.si(1, m) = -4.85686e-319;
       },
       {ERR_FACE_VECTOR_SUM, "sum of face vectors > 0. Value = -4.85686E-319" + cell111}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = oneRegion(2, 2, 2, c.nodes);
    if (c.change) {
      computeMetrics(g);
      c.change(regionOf(g, 1));
      EXPECT_EQ(test::stopOf([&] { checkMetrics(g, 1); }), c.stop);
    } else {
      EXPECT_EQ(test::stopOf([&] { computeMetrics(g); }), c.stop);
    }
  }
}

// The C-grid of a real airfoil computation (tests/BodyGridCases.h): the
// turbulent section's grid with wall cells 1.5e-6 chords high, the far field
// at 500 chords and span cells of 10 chords, on three levels.
test::BodyGridOptions airfoilCGrid() {
  test::BodyGridOptions o = test::turbulentSectionCGrid();
  o.wallSpacing = 1.5e-6;
  o.across = 4;
  o.slab = 10.0 * o.across;
  o.wallType = BC_SLIPW;
  return o;
}

// That grid in memory, dummy nodes repeating the boundary nodes; `move` may
// shift nodes of level 1 (node indices) before the levels are set.
Global stretchedSection(int levels, const std::function<test::NodeMap(const test::NodeMap&)>& move = {}) {
  const test::BodyGridOptions o = airfoilCGrid();
  const test::GridBlock b = test::bodyGrid(o);
  test::NodeMap fine = [b](int i, int j, int k) -> test::Vec3 {
    const long long n = b.at(i - 1, j - 1, k - 1);
    return {b.c[0][n], b.c[1][n], b.c[2][n]};
  };
  if (move) fine = move(fine);
  Region reg = test::makeRegion(o.ni(), o.nj(), o.nk(), 2, levels);
  test::addFacePatches(reg, {BC_FARF, BC_FARF, BC_SLIPW, BC_FARF, BC_SYMMETRY, BC_SYMMETRY});
  for (int lev = 1; lev <= levels; ++lev) {
    test::allocateGeometry(reg, lev);
    test::setNodes(reg, lev, test::onLevel(fine, lev), test::DummyNodes::Copies);
  }
  return test::makeGlobal({reg}, levels);
}

TEST(GeometryTest, AirfoilCGridPassesTheClosureCheckOnEveryLevel) {
  Global g = stretchedSection(3);
  EXPECT_EQ(test::stopOf([&] { computeMetrics(g); }), test::Stop{}) << "the grid is sound";
  // Its largest closure error is round-off of the cell's own faces.
  const Region& reg = regionOf(g, 1);
  for (int lev = 1; lev <= 3; ++lev) {
    const Level& l = levelOf(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    double worst = 0.0, worstAbs = 0.0;
    for (int k = 1; k <= l.kcells; ++k)
      for (int j = 1; j <= l.jcells; ++j)
        for (int i = 1; i <= l.icells; ++i) {
          const int m = linearIndex(i, j, k, s);
          const double* f[6] = {l.si.at(m), l.si.at(m + 1), l.sj.at(m), l.sj.at(m + s.di), l.sk.at(m), l.sk.at(m + s.dij)};
          double big = 0.0;
          for (const double* v : f) big = std::max(big, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
          for (int d = 0; d < 3; ++d) {
            const double sum = std::fabs(f[0][d] - f[1][d] + f[2][d] - f[3][d] + f[4][d] - f[5][d]);
            worst = std::max(worst, sum / big);
            worstAbs = std::max(worstAbs, sum);
          }
        }
    EXPECT_LT(worst, 1e-14) << "level " << lev;
    // A threshold of a hundredth of the square of the region's smallest
    // spacing would reject the grid: the far-field faces have round-off above it.
    double h = 1e30;
    for (int k = 2; k <= l.kcells; ++k)
      for (int j = 2; j <= l.jcells; ++j)
        for (int i = 2; i <= l.icells; ++i) {
          const int m = linearIndex(i, j, k, s);
          for (int step : {1, s.di, s.dij}) {
            const double* a = l.xyz.at(m);
            const double* b = l.xyz.at(m - step);
            h = std::min(h, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
          }
        }
    if (h < 1e30) {
      EXPECT_GT(worstAbs, 0.01 * h * h) << "level " << lev;
    }
  }
}

// vnsolv starts on the airfoil C-grid (its checks of every level pass) and
// iterates.
TEST(GeometryTest, VnsolvStartsOnTheAirfoilCGrid) {
  test::TempDir dir;
  test::BodyGridOptions o = airfoilCGrid();
  o.levels = 2;
  test::OGridCase c;
  c.flow = {0.5, 2.0};
  std::string input = test::oGridInput(c);
  test::setInputKey(input, "MAXITER", "1");
  test::setInputKey(input, "PRNITER", "1");
  test::writeBodyGridCase(dir.path, "body", o, c.flow.state(), input, test::oGridBoundaryInput(c.flow));
  const test::RunResult r = test::runProgram("vnsolv", "body 1", dir.path);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST(GeometryTest, AirfoilCGridWithAFaultStillFails) {
  // A face of a wall cell of level 2, where the faces are smallest; it
  // belongs to this cell and to the one before it.
  const int lev = 2, i = 40, j = 1, k = 2;
  const std::vector<std::pair<const char*, std::function<void(Region&)>>> brokenFaces = {
      {"k-face of a wall cell missing",
       [&](Region& reg) {
         double* v = levelOf(reg, lev).sk.at(linearIndex(i, j, k, nodeStrides(reg, lev)));
         v[0] = v[1] = v[2] = 0.0;
       }},
      {"i-face of a wall cell repeated from the next cell",
       [&](Region& reg) {
         Level& l = levelOf(reg, lev);
         const int m = linearIndex(i, j, k, nodeStrides(reg, lev));
         for (int d = 1; d <= 3; ++d) l.si(d, m) = l.si(d, m + 1);
       }},
  };
  for (const auto& [what, apply] : brokenFaces) {
    Global g = stretchedSection(3);
    computeMetrics(g);
    apply(regionOf(g, 1));
    const test::Stop stop = test::stopOf([&] { checkMetrics(g, 1); });
    EXPECT_EQ(stop.code, ERR_FACE_VECTOR_SUM) << what << ": " << stop;
    EXPECT_NE(stop.text.find(", level 2, i,j,k="), std::string::npos) << what << ": " << stop;
  }
  // A cell near the wall and one in the far field turned inside out: the
  // nodes of its two j-faces exchanged.
  for (const int jc : {4, 40}) {
    Global g = stretchedSection(3, [jc](const test::NodeMap& f) -> test::NodeMap {
      return [f, jc](int in, int jn, int kn) {
        const bool swap = (in == 81 || in == 82) && (jn == jc || jn == jc + 1);
        return f(in, swap ? 2 * jc + 1 - jn : jn, kn);
      };
    });
    const test::Stop stop = test::stopOf([&] { computeMetrics(g); });
    EXPECT_EQ(stop.code, ERR_VOLUME_BELOW_THRESHOLD) << "cell row " << jc << ": " << stop;
    EXPECT_EQ(stop.text.find("left-handed"), std::string::npos) << "cell row " << jc << ": " << stop;
  }
}

// A 10-degree sector of a pipe along x (16 x 8 x 4 cells: i along x, j
// from the axis outward, k round it), far field at both ends, the pipe a
// slip wall, symmetry planes at its sides, three levels: its j-min face lies
// on the axis, where every face has collapsed onto a line. Written as a slip
// wall or a symmetry plane, whose conditions take the faces' normals, vnsolv
// stops after the metrics and before the first cycle, naming the patch, its
// type and the singular line; written as type 130 it runs (the free stream
// at once converged).
TEST(GeometryTest, AxisWrittenAsAWallOrAMirrorStopsBeforeTheFirstCycle) {
  const test::GridBlock sector = test::makeBlock(16, 8, 4, [](int i, int j, int k) -> std::array<double, 3> {
    const double r = j / 8.0, theta = 10.0 * k / 4.0 * 3.141592653589793 / 180.0;
    return {i / 8.0, r * std::cos(theta), r * std::sin(theta)};
  });
  const struct {
    int type;
    const char* name;  // empty: runs
  } cases[] = {{BC_SLIPW, "slip wall"}, {BC_SYMMETRY, "symmetry plane"}, {BC_SINGULAR, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    test::TempDir dir;
    test::RunSettings settings;
    settings.maxIter = 3;
    settings.prnIter = 1;
    test::writeCaseGrid(dir.path, "axis", test::singleRegion(sector, {80, 80, c.type, 60, 100, 100}), 3,
                        test::freeStream());
    test::writeFile(dir.path / "axis.rin", test::userInputText(settings));
    test::writeFile(dir.path / "axis.rbc", test::boundaryInputText());
    const test::RunResult r = test::vnsolv(dir.path, "axis");
    if (*c.name == '\0') {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_FALSE(test::convergenceLines(r.out).empty()) << r.out;
      EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
      continue;
    }
    const std::string type = c.name;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Computing & checking grid metrics ...\n" +
                         test::errorStopOutput(
                             "face without area on a patch whose condition needs its normal. Region     1, patch   "
                             "3, BC type " + formatField("(I3)", {c.type}) + " (" + type +
                             "), level 1, boundary cell i,j,k=      1     1     1: its face on the patch has an area of "
                             "0.00000E+00 m^2, and a " + type +
                             " needs the face's normal. An axis, where the faces of a patch collapse onto a line, is a "
                             "singular line: write it as type 130. File: ./axis.rtp")),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Time stepping"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace vorn
