// Grid motion of moving regions with displacements from the test's own
// deformation provider: rigid motion, spreading of one face's displacement,
// matching across a connection, the global smoothing and its console line.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "Geometry.h"
#include "GridMotion.h"
#include "IndexHelpers.h"
#include "MotionCases.h"
#include "Routines.h"
#include "VariableSet.h"

namespace vorn::test {
namespace {

const NodeMap kGrid = distortedGrid(0.1, 0.08, 0.12, 0.4, 17);

void move(Global& g) {
  if (g.gridMotionType != 0)
    moveGridGlobal(g);
  else
    moveGrid(g);
}

double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

Vec3 oldNode(const Region& reg, int i, int j, int k) {
  const double* p = levelOf(reg, 1).xyzOld.at(nodeIndex(reg, 1, i, j, k));
  return {p[0], p[1], p[2]};
}

// The interior nodes of edge e (order of the edge flags) of level 1 hold the
// linear blend of the displacements of its two ends by the arc length along
// the edge in the grid at the start of the step.
void expectLinearInArcLength(const Region& reg, int e) {
  SCOPED_TRACE("edge " + std::to_string(e));
  const Level& l = levelOf(reg, 1);
  const int last[3] = {l.icells + 1, l.jcells + 1, l.kcells + 1};
  const int dir = e <= 8 ? (e % 2 == 1 ? 2 : 1) : 0;
  // Fixed ends of the edges: (i, j) for 1, 3, 5, 7; (i, k) for 2, 4, 6, 8; (j, k) for 9..12.
  static constexpr int kAt[12][2] = {{0, 0}, {0, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1},
                                     {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}};
  int first[3];
  int f = 0;
  for (int d = 0; d < 3; ++d) first[d] = d == dir ? 1 : (kAt[e - 1][f++] == 1 ? last[d] : 1);
  auto nodeAt = [&](int q, int idx[3]) {
    for (int d = 0; d < 3; ++d) idx[d] = d == dir ? q : first[d];
  };
  int a[3], b[3], p[3], prev[3];
  nodeAt(1, a);
  nodeAt(last[dir], b);
  double length = 0.0;
  for (int q = 2; q <= last[dir]; ++q) {
    nodeAt(q, p);
    nodeAt(q - 1, prev);
    length += norm(sub(oldNode(reg, p[0], p[1], p[2]), oldNode(reg, prev[0], prev[1], prev[2])));
  }
  const Vec3 da = displacement(reg, a[0], a[1], a[2]), db = displacement(reg, b[0], b[1], b[2]);
  double arc = 0.0;
  for (int q = 2; q < last[dir]; ++q) {
    nodeAt(q, p);
    nodeAt(q - 1, prev);
    arc += norm(sub(oldNode(reg, p[0], p[1], p[2]), oldNode(reg, prev[0], prev[1], prev[2])));
    const double s = arc / length;
    const Vec3 d = displacement(reg, p[0], p[1], p[2]);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(d[c], (1.0 - s) * da[c] + s * db[c], 1e-15) << "node " << q;
  }
}

// ---- Rigid motion ---------------------------------------------------------------

struct RigidCase {
  const char* name;
  int scheme;
  Vec3 d;
};

class RigidMotion : public ::testing::TestWithParam<RigidCase> {};

// Every face of the block displaced by d: every node of every level moves by
// d, every face sweeps d . S in the step and no volume changes.
TEST_P(RigidMotion, MovesEveryNodeAndSweepsDotProduct) {
  const RigidCase c = GetParam();
  Global g = movingBlockCase(wholeBlock(8, 4, 4, 2), kGrid, c.scheme);
  g.deltaT = 2.0e-3;
  deformation = boundaryDisplacement({1, 1, 1, 1, 1, 1}, [&](const Region&, int, int, int, double) { return c.d; });
  move(g);

  Region& reg = regionOf(g, 1);
  for (int lev = 1; lev <= 2; ++lev) {
    SCOPED_TRACE("level " + std::to_string(lev));
    const Level& l = levelOf(reg, lev);
    for (int n = firstNode(reg, lev); n <= lastNode(reg, lev); ++n)
      for (int m = 1; m <= 3; ++m) ASSERT_NEAR(l.xyz(m, n), l.xyzOld(m, n) + c.d[m - 1], 1e-14) << "node " << n;

    const double scale = std::max(norm(c.d), 1e-3) * 0.01 / g.deltaT;  // |d| times a face area, per second
    const Box b = nodeRange(reg, lev);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const int n = nodeIndex(reg, lev, i, j, k);
          const struct {
            bool exists;
            const RealArray& s;
            const RealArray& speed;
          } families[] = {{j < b.jend && k < b.kend, l.si, l.gridSpeedI},
                          {i < b.iend && k < b.kend, l.sj, l.gridSpeedJ},
                          {i < b.iend && j < b.jend, l.sk, l.gridSpeedK}};
          for (const auto& f : families) {
            if (!f.exists) continue;
            const Vec3 s{f.s(1, n), f.s(2, n), f.s(3, n)};
            ASSERT_NEAR(f.speed(n), dot(c.d, s) / g.deltaT, 1e-10 * scale) << i << " " << j << " " << k;
          }
        }
    for (int n = firstCell(reg, lev); n <= lastCell(reg, lev); ++n)
      ASSERT_NEAR(l.vol(n), l.volOld(n), 1e-12 * l.volOld(n)) << "cell " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidMotion,
                         ::testing::Values(RigidCase{"resting", 0, {0.0, 0.0, 0.0}},
                                           RigidCase{"local", 0, {0.013, -0.021, 0.0047}},
                                           RigidCase{"global", 1, {0.013, -0.021, 0.0047}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Swept volumes of dual time stepping ------------------------------------------------

// Net volume that the faces of cell (i, j, k) of a level sweep outwards by
// their grid fluxes: the face at the cell's own node index points out of it,
// the one a node further on into it.
double outwardGridFlux(const Region& reg, int lev, int i, int j, int k) {
  const Level& l = levelOf(reg, lev);
  const int n = nodeIndex(reg, lev, i, j, k);
  return l.gridSpeedI(n) - l.gridSpeedI(nodeIndex(reg, lev, i + 1, j, k)) + l.gridSpeedJ(n) -
         l.gridSpeedJ(nodeIndex(reg, lev, i, j + 1, k)) + l.gridSpeedK(n) -
         l.gridSpeedK(nodeIndex(reg, lev, i, j, k + 1));
}

// Three motions of a deformation that changes from step to step, with steps
// of different lengths. The first motion starts from a grid at rest (the
// volumes of the step before are the current ones, nothing swept before it);
// after the third the grid fluxes of a dual-time step balance, cell by cell
// and on every level, the volume change (now V - n V(n) + nm1 V(n-1)) / dt of
// the second-order time term of those steps (1.3e-3 after 0.6e-3), and with
// levels a step apart (3 V - 4 V(n) + V(n-1)) / (2 dt), while those of one
// motion alone balance (V - V(n)) / dt.
TEST(GridMotion, DualTimeGridFluxesBalanceTheTimeTermVolumes) {
  for (int scheme : {0, 1}) {
    SCOPED_TRACE("scheme " + std::to_string(scheme));
    Global g = movingBlockCase(wholeBlock(8, 4, 4, 2), kGrid, scheme);
    Region& reg = regionOf(g, 1);
    int step = 0;
    deformation = [&](Region& r, std::array<int, 6>& faces, double dt, RealArray& xyz) {
      ++step;
      boundaryDisplacement({1, 1, 1, 1, 1, 1}, [&](const Region&, int i, int j, int k, double) {
        const double a = 0.004 * step * step;
        return Vec3{a * std::sin(0.7 * j + 0.3 * k), -0.5 * a * i * k / 20.0, a * std::cos(0.4 * i * j)};
      })(r, faces, dt, xyz);
    };
    const RealArray startVol = levelOf(reg, 1).vol;
    const double steps[3] = {1.0e-3, 0.6e-3, 1.3e-3};
    for (double dt : steps) {
      g.deltaT = dt;
      move(g);
      if (step == 1) {
        const Level& l = levelOf(reg, 1);
        for (int n = firstCell(reg, 1); n <= lastCell(reg, 1); ++n) ASSERT_EQ(l.volNm1(n), startVol(n)) << n;
        for (int n = firstNode(reg, 1); n <= lastNode(reg, 1); ++n) ASSERT_EQ(l.sweptOldI(n), 0.0) << n;
      }
    }
    for (int lev = 1; lev <= 2; ++lev) {
      SCOPED_TRACE("level " + std::to_string(lev));
      const Level& l = levelOf(reg, lev);
      double largest = 0.0;
      for (int k = 1; k <= l.kcells; ++k)
        for (int j = 1; j <= l.jcells; ++j)
          for (int i = 1; i <= l.icells; ++i) {
            const int c = cellIndex(reg, lev, i, j, k);
            const double oneStep = (l.vol(c) - l.volOld(c)) / g.deltaT;
            EXPECT_NEAR(outwardGridFlux(reg, lev, i, j, k), oneStep, 1e-12 * l.vol(c) / g.deltaT);
            largest = std::max(largest, std::abs(oneStep) * g.deltaT / l.vol(c));
          }
      EXPECT_GT(largest, 1e-3);  // the cells do change their volumes
    }

    for (const double gap : {steps[1], g.deltaT}) {
      SCOPED_TRACE("levels " + std::to_string(gap) + " s apart");
      g.timeLevelGap = gap;
      const BackwardDifference d = backwardDifference(g);
      if (gap == g.deltaT) {
        EXPECT_EQ(d.now, 1.5);
        EXPECT_EQ(d.nm1, 0.5);
      }
      dualTimeGridFluxes(g);
      for (int lev = 1; lev <= 2; ++lev) {
        SCOPED_TRACE("level " + std::to_string(lev));
        const Level& l = levelOf(reg, lev);
        for (int k = 1; k <= l.kcells; ++k)
          for (int j = 1; j <= l.jcells; ++j)
            for (int i = 1; i <= l.icells; ++i) {
              const int c = cellIndex(reg, lev, i, j, k);
              const double bdf2 = (d.now * l.vol(c) - d.n * l.volOld(c) + d.nm1 * l.volNm1(c)) / g.deltaT;
              EXPECT_NEAR(outwardGridFlux(reg, lev, i, j, k), bdf2, 1e-12 * l.vol(c) / g.deltaT) << i << j << k;
            }
      }
    }
  }
}

// ---- Singular-line patches ----------------------------------------------------------------

// The collapsed direction of a singular-line patch follows the moved grid:
// face 1 is shorter along j (0.32 m) than along k (0.48 m) until the block is
// stretched along j to 0.62 m; then k is the shorter direction, on every level.
TEST(GridMotion, SingularDirectionFollowsTheMovedGrid) {
  Global g = movingBlockCase(wholeBlock(6, 4, 4, 2), kGrid, 0,
                             [](Global& c) {
                               for (Level& l : regionOf(c, 1).level) patchOf(l, 1).bcType = BC_SINGULAR;
                             });
  Region& reg = regionOf(g, 1);
  for (int lev = 1; lev <= 2; ++lev) ASSERT_EQ(patchOf(levelOf(reg, lev), 1).singularDir, 2);
  g.deltaT = 1.0e-3;
  deformation = boundaryDisplacement({1, 1, 1, 1, 1, 1}, [](const Region&, int, int j, int, double) {
    return Vec3{0.0, 0.075 * (j - 1), 0.0};
  });
  moveGrid(g);
  for (int lev = 1; lev <= 2; ++lev) EXPECT_EQ(patchOf(levelOf(reg, lev), 1).singularDir, 3) << "level " << lev;
}

// ---- Viscous face derivatives ------------------------------------------------------------

// The direction and length of the normal derivative at each face, kept with
// the grid for the viscous fluxes, follow the moved grid: after the block is
// stretched along j every face of every level holds the unit vector between
// its two cell centres and the reciprocal of their distance, and every face
// on the block boundary also those towards its boundary cell's mirror image.
TEST(GridMotion, ViscousFaceDerivativesFollowTheMovedGrid) {
  Global g = movingBlockCase(wholeBlock(6, 4, 4, 2), kGrid, 0, [](Global& c) {
    for (Level& l : regionOf(c, 1).level) l.nGrad = 12;
  });
  Region& reg = regionOf(g, 1);
  g.deltaT = 1.0e-3;
  deformation = boundaryDisplacement({1, 1, 1, 1, 1, 1}, [](const Region&, int, int j, int, double) {
    return Vec3{0.0, 0.075 * (j - 1), 0.0};
  });
  moveGrid(g);
  for (int lev = 1; lev <= 2; ++lev) {
    const Level& l = levelOf(reg, lev);
    const RealArray* stored[3] = {&l.centreDerivI, &l.centreDerivJ, &l.centreDerivK};
    const Strides cs = cellStrides(reg, lev), ns = nodeStrides(reg, lev);
    const long long step[3] = {1, cs.di, cs.dij};
    int checked = 0;
    for (int dir = 0; dir < 3; ++dir)
      for (int k = 1; k <= l.kcells + (dir == 2); ++k)
        for (int j = 1; j <= l.jcells + (dir == 1); ++j)
          for (int i = 1; i <= l.icells + (dir == 0); ++i) {
            const long long c = linearIndex(i, j, k, cs);
            const double* xl = l.xyzCentre.at(c - step[dir]);
            const double* xr = l.xyzCentre.at(c);
            const Vec3 d{xr[0] - xl[0], xr[1] - xl[1], xr[2] - xl[2]};
            const double* e = stored[dir]->at(linearIndex(i, j, k, ns));
            const double len = norm(d);
            EXPECT_NEAR(e[3] * len, 1.0, 1e-13) << "level " << lev << " dir " << dir << " cell " << i << j << k;
            for (int m = 0; m < 3; ++m) EXPECT_NEAR(e[m], d[m] / len, 1e-13);
            ++checked;
          }
    EXPECT_GT(checked, 0);
    // Faces on the block boundary: along the face's unit normal (towards the
    // higher index) over twice the distance of the boundary cell's centre from
    // the face (through the mean of its four corners).
    int mirrored = 0;
    for (int face = 1; face <= 6; ++face) {
      const int dir = (face - 1) / 2;
      const bool high = face % 2 == 0;
      const RealArray* vectors[3] = {&l.si, &l.sj, &l.sk};
      const int n[3] = {l.icells, l.jcells, l.kcells};
      for (int k = 1; k <= l.kcells; ++k)
        for (int j = 1; j <= l.jcells; ++j)
          for (int i = 1; i <= l.icells; ++i) {
            int at[3] = {i, j, k};
            if (at[dir] != (high ? n[dir] : 1)) continue;
            const double* xc = l.xyzCentre.at(linearIndex(i, j, k, cs));
            at[dir] += high ? 1 : 0;
            const int corner[3][2][3] = {{{0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}}};
            Vec3 xf{0.0, 0.0, 0.0};
            for (int a = 0; a < 2; ++a)
              for (int b2 = 0; b2 < 2; ++b2) {
                const int* u = corner[dir][0];
                const int* w = corner[dir][1];
                const double* p =
                    l.xyz.at(linearIndex(at[0] + a * u[0] + b2 * w[0], at[1] + a * u[1] + b2 * w[1],
                                         at[2] + a * u[2] + b2 * w[2], ns));
                for (int m = 0; m < 3; ++m) xf[m] += 0.25 * p[m];
              }
            const double* s = vectors[dir]->at(linearIndex(at[0], at[1], at[2], ns));
            const double area = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
            const Vec3 e{-s[0] / area, -s[1] / area, -s[2] / area};
            const double h = std::abs(dot(sub(xf, Vec3{xc[0], xc[1], xc[2]}), e));
            int c1, c2;
            inFaceIndices(face, i, j, k, c1, c2);
            const double* d = l.mirrorDeriv[static_cast<std::size_t>(face - 1)].at(mirrorFaceIndex(l, face, c1, c2));
            EXPECT_NEAR(d[3] * 2.0 * h, 1.0, 1e-13) << "level " << lev << " face " << face << " cell " << i << j << k;
            for (int m = 0; m < 3; ++m) EXPECT_NEAR(d[m], e[m], 1e-13);
            ++mirrored;
          }
    }
    EXPECT_EQ(mirrored, 2 * (l.icells * l.jcells + l.jcells * l.kcells + l.kcells * l.icells));
  }
}

// ---- One prescribed face -------------------------------------------------------------

Vec3 faceField(int i, int j, int k) {
  (void)i;
  return {0.004 * j * j, -0.003 * k + 0.001 * j, 0.002 * (j + k)};
}

// Only face 1 prescribed, every other boundary node at rest: face 1 keeps its
// displacement, edges 9 to 12 blend it linearly in arc length into the resting
// face 2, which stays where it is.
TEST(GridMotion, OneFaceSpreadsAlongTheEdges) {
  for (int scheme : {0, 1}) {
    SCOPED_TRACE("scheme " + std::to_string(scheme));
    Global g = movingBlockCase(wholeBlock(6, 5, 4), kGrid, scheme);
    g.deltaT = 1.0e-3;
    deformation = boundaryDisplacement({1, 0, 0, 0, 0, 0}, [](const Region&, int i, int j, int k, double) {
      return i == 1 ? faceField(i, j, k) : Vec3{0.0, 0.0, 0.0};
    });
    move(g);

    const Region& reg = regionOf(g, 1);
    for (int k = 1; k <= 5; ++k)
      for (int j = 1; j <= 6; ++j) {
        const Vec3 d1 = displacement(reg, 1, j, k), d2 = displacement(reg, 7, j, k);
        for (int c = 0; c < 3; ++c) {
          EXPECT_NEAR(d1[c], faceField(1, j, k)[c], 1e-15);
          EXPECT_NEAR(d2[c], 0.0, 1e-15);
        }
      }
    // The wall nodes keep the displacements of the interpolation through the
    // smoothing of the global scheme.
    for (int e = 9; e <= 12; ++e) expectLinearInArcLength(reg, e);
  }
}

// A grid line of zero length gives the parameter 0: its nodes take the
// displacement of the line's first end.
TEST(GridMotion, CollapsedEdgeTakesItsFirstEnd) {
  Global g = movingBlockCase(wholeBlock(6, 5, 4), kGrid, 0);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  l.xyzOld = l.xyz;
  for (int i = 1; i <= 7; ++i)  // edge 9 (j = 1, k = 1) collapsed onto one point
    for (int c = 1; c <= 3; ++c) l.xyzOld(c, nodeIndex(reg, 1, i, 1, 1)) = 0.25 * c;
  computeLineLengths(reg, l.xyzOld, l.arcLenI, l.arcLenJ, l.arcLenK);
  ASSERT_EQ(l.arcLenI(1, 1), 0.0);
  l.xyz.fill(0.0);
  const Vec3 d{0.01, -0.02, 0.03};
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 6; ++j)
      for (int c = 1; c <= 3; ++c) l.xyz(c, nodeIndex(reg, 1, 1, j, k)) = d[c - 1];
  const FaceFlags faces{1, 0, 0, 0, 0, 0};
  interpolEdgeDeformation(reg, faces, l.edgeDeformed, l.arcLenI, l.arcLenJ, l.arcLenK, l.xyzOld, l.xyz);
  EXPECT_EQ(l.edgeDeformed[8], 1);
  for (int i = 2; i <= 6; ++i) {
    const int n = nodeIndex(reg, 1, i, 1, 1);
    EXPECT_EQ((Vec3{l.xyz(1, n), l.xyz(2, n), l.xyz(3, n)}), d) << i;  // xyz holds displacements here
  }
}

// The smoothing settles: the change of the displacements shrinks from
// iteration to iteration.
TEST(GridMotion, SmoothingSettles) {
  Global g = movingBlockCase(wholeBlock(6, 5, 4), kGrid, 1);
  g.deltaT = 1.0e-3;
  deformation = boundaryDisplacement({1, 0, 0, 0, 0, 0}, [](const Region&, int i, int j, int k, double) {
    return i == 1 ? faceField(i, j, k) : Vec3{0.0, 0.0, 0.0};
  });
  int moves = 0;
  prepareGridMotion(g, moves);
  ASSERT_EQ(moves, 1);
  interpolateMovingGrids(g);
  double previous = 0.0;
  for (int n = 1; n <= 10; ++n) {
    double change = 0.0;
    moveGridGlobalIter(g, change);
    if (n == 1) {
      EXPECT_GT(change, 0.0);
    } else {
      EXPECT_LT(change, previous) << "iteration " << n;
    }
    previous = change;
  }
}

// In the second pass of the global scheme a face that carries a symmetry
// patch returns to the surface spanned by its edges, which the smoothing
// had let it leave: interpolating it from its edges again changes nothing.
TEST(GridMotion, SymmetryFaceReturnsToItsEdges) {
  Global g = movingBlockCase(wholeBlock(6, 5, 4), kGrid, 1);
  g.deltaT = 1.0e-3;
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  ASSERT_EQ(patchOf(l, 3).face, 3);
  patchOf(l, 3).bcType = BC_SYMMETRY;
  deformation = boundaryDisplacement({1, 0, 0, 0, 0, 0}, [](const Region&, int i, int j, int k, double) {
    return i == 1 ? faceField(i, j, k) : Vec3{0.0, 0.0, 0.0};
  });
  moveGridGlobal(g);

  RealArray d = l.xyz;
  for (std::size_t m = 0; m < d.size(); ++m) d.data()[m] -= l.xyzOld.data()[m];
  const RealArray moved = d;
  EdgeFlags edges;
  edges.fill(1);
  interpolFaceDeformation(reg, {1, 1, 0, 1, 1, 1}, edges, l.arcLenI, l.arcLenJ, l.arcLenK, l.xyzOld, d);
  double largest = 0.0;
  for (int i = 2; i <= 6; ++i)
    for (int k = 2; k <= 4; ++k) {
      const int n = nodeIndex(reg, 1, i, 1, k);
      for (int c = 1; c <= 3; ++c) {
        EXPECT_NEAR(d(c, n), moved(c, n), 1e-15) << i << " " << k;
        largest = std::max(largest, std::abs(moved(c, n)));
      }
    }
  EXPECT_GT(largest, 1e-4);  // the face moved
}

// ---- Matching across a connection ---------------------------------------------------

// The 12 x 8 x 6 block cut along i after cell 4: region 1's i-max face is
// joined to region 2's i-min face. Region 1 prescribes its face 3, region 2
// nothing.
class Connection : public ::testing::Test {
 protected:
  void SetUp() override { g = movingBlockCase(cutAlongI(1), kGrid, 0); }

  void moveWithFace3OfRegion1() {
    g.deltaT = 1.0e-3;
    const Region* r1 = &regionOf(g, 1);
    deformation = [r1](Region& reg, std::array<int, 6>& faces, double dt, RealArray& xyz) {
      const bool first = &reg == r1;
      boundaryDisplacement({0, 0, first ? 1 : 0, 0, 0, 0}, [first](const Region&, int i, int j, int k, double) {
        return first && j == 1 ? Vec3{0.002 * i, 0.003 * k, -0.001 * (i + k)} : Vec3{0.0, 0.0, 0.0};
      })(reg, faces, dt, xyz);
    };
    moveGrid(g);
  }

  Global g;
};

// After the matching both sides of the connection hold the same
// displacements, region 2's face 1 counts as prescribed and its edges 9 to
// 12 blend from it linearly in arc length.
TEST_F(Connection, BothSidesMoveAlike) {
  moveWithFace3OfRegion1();
  const Region& r1 = regionOf(g, 1);
  const Region& r2 = regionOf(g, 2);
  EXPECT_EQ(levelOf(r2, 1).faceDeformed[0], 1);
  double largest = 0.0;
  for (int k = 1; k <= 7; ++k)
    for (int j = 1; j <= 9; ++j) {
      const Vec3 a = displacement(r1, 5, j, k), b = displacement(r2, 1, j, k);
      EXPECT_EQ(a, b) << j << " " << k;
      largest = std::max(largest, norm(a));
      const int n1 = nodeIndex(r1, 1, 5, j, k), n2 = nodeIndex(r2, 1, 1, j, k);
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(levelOf(r1, 1).xyz(c, n1), levelOf(r2, 1).xyz(c, n2));
    }
  EXPECT_GT(largest, 0.005);  // the prescribed face reaches the connection
  for (int e = 9; e <= 12; ++e) expectLinearInArcLength(r2, e);
}

// A neighbour whose grid rests counts as displacement 0: it pins the shared
// nodes, and the face counts as prescribed.
TEST_F(Connection, RestingNeighbourPinsTheFace) {
  regionOf(g, 2).movingGrid = 0;
  moveWithFace3OfRegion1();
  const Region& r1 = regionOf(g, 1);
  EXPECT_EQ(levelOf(r1, 1).faceDeformed[1], 1);
  for (int k = 1; k <= 7; ++k)
    for (int j = 1; j <= 9; ++j) EXPECT_EQ(displacement(r1, 5, j, k), (Vec3{0.0, 0.0, 0.0})) << j << " " << k;
}

// A sector of 0.6 rad about the x axis whose k-min and k-max faces are
// rotationally periodic with each other; only the k-max face is prescribed,
// turned rigidly about the axis. The k-min face takes over its
// displacements turned as its dummy nodes are, so the moved sector is still
// periodic: every k-min node is the k-max node turned back by the sector.
TEST(GridMotion, RotationalPeriodicityKeptByTheMatching) {
  const double alpha = 0.6, beta = 0.05;
  const int ni = 4, nj = 3, nk = 6;
  auto turn = [](const Vec3& p, double a) {
    return Vec3{p[0], std::cos(a) * p[1] - std::sin(a) * p[2], std::sin(a) * p[1] + std::cos(a) * p[2]};
  };
  const NodeMap sector = [&](int i, int j, int k) {
    return turn(Vec3{0.1 * i, 1.0 + 0.1 * j, 0.0}, alpha * (k - 1) / nk);
  };
  Global g = movingBlockCase(wholeBlock(ni, nj, nk), sector, 0, [&](Global& c) {
    Level& l = levelOf(regionOf(c, 1), 1);
    for (int f : {5, 6}) {
      Patch& p = patchOf(l, f);
      p.bcType = BC_ROTPERIODIC;
      p.srcRegion = 1;
      p.srcPatch = f == 5 ? 6 : 5;
      p.srcFace = p.srcPatch;
      p.srcBeg1 = p.beg1;
      p.srcEnd1 = p.end1;
      p.srcBeg2 = p.beg2;
      p.srcEnd2 = p.end2;
      p.aligned = 1;
      p.angle = f == 5 ? alpha : -alpha;  // turns the partner's nodes onto this side
    }
  });
  g.deltaT = 1.0e-3;
  deformation = boundaryDisplacement({0, 0, 0, 0, 0, 1}, [&](const Region& reg, int i, int j, int k, double) {
    if (k != nk + 1) return Vec3{0.0, 0.0, 0.0};
    const Vec3 p = oldNode(reg, i, j, k);
    return sub(turn(p, beta), p);
  });
  moveGrid(g);

  const Region& reg = regionOf(g, 1);
  EXPECT_EQ(levelOf(reg, 1).faceDeformed[4], 1);
  for (int j = 1; j <= nj + 1; ++j)
    for (int i = 1; i <= ni + 1; ++i) {
      const double* lo = levelOf(reg, 1).xyz.at(nodeIndex(reg, 1, i, j, 1));
      const double* hi = levelOf(reg, 1).xyz.at(nodeIndex(reg, 1, i, j, nk + 1));
      const Vec3 back = turn(Vec3{hi[0], hi[1], hi[2]}, -alpha);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(lo[c], back[c], 1e-14) << i << " " << j;
      EXPECT_GT(norm(displacement(reg, i, j, 1)), 0.04);
    }
}

// The mean of the smoothing (mode 1), component by component: a side still
// at this region's reference keeps it here and leaves the source alone;
// otherwise both sides take the mean.
TEST(GridMotion, SmoothingMatchTakesTheMeanOfMovedSides) {
  Global g = movingBlockCase(cutAlongI(1), kGrid, 1);
  Region& r1 = regionOf(g, 1);
  Region& r2 = regionOf(g, 2);
  Level& l1 = levelOf(r1, 1);
  Level& l2 = levelOf(r2, 1);
  const double ref = 0.5;
  for (int k = 1; k <= 7; ++k)
    for (int j = 1; j <= 9; ++j) {
      const int n = nodeIndex(r1, 1, 5, j, k), m = nodeIndex(r2, 1, 1, j, k);
      for (int c = 1; c <= 3; ++c) l1.xyzWork(c, n) = ref;
      l1.xyz(1, n) = ref;  // this side at the reference
      l1.xyz(2, n) = 1.0;
      l1.xyz(3, n) = 2.0;
      l2.xyz(1, m) = 5.0;
      l2.xyz(2, m) = ref;  // the source at the reference
      l2.xyz(3, m) = 4.0;
    }
  const Patch& p = patchOf(l1, 2);
  ASSERT_EQ(p.bcType, BC_CONNECT);
  copyConnectionDeformation(g, r1, r2, p, patchOf(l2, p.srcPatch), 1, l1.xyz, l2.xyz);
  for (int k = 1; k <= 7; ++k)
    for (int j = 1; j <= 9; ++j) {
      const int n = nodeIndex(r1, 1, 5, j, k), m = nodeIndex(r2, 1, 1, j, k);
      EXPECT_EQ((Vec3{l1.xyz(1, n), l1.xyz(2, n), l1.xyz(3, n)}), (Vec3{ref, ref, 3.0}));
      EXPECT_EQ((Vec3{l2.xyz(1, m), l2.xyz(2, m), l2.xyz(3, m)}), (Vec3{5.0, ref, 3.0}));
    }
}

// ---- The console line of the global scheme -----------------------------------------------

struct PrintCase {
  int verbosity;
  int niter;
  const char* expected;  // a regular expression
};

// One line per step at verbosity 1 or more: the iteration count and the
// square root of the last change; with no iteration the change is 0.
TEST(GridMotion, GlobalSchemePrintsItsLineFromVerbosityOne) {
  const PrintCase cases[] = {
      {0, 30, ""},
      {1, 30, " Global grid motion:     30   \\d\\.\\d{4}E-\\d\\d\n"},
      {2, 3, " Global grid motion:      3   \\d\\.\\d{4}E-\\d\\d\n"},
      {1, 0, " Global grid motion:      0   0\\.0000E\\+00\n"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.verbosity) + " " + std::to_string(c.niter));
    Global g = movingBlockCase(wholeBlock(6, 5, 4), kGrid, 1);
    g.deltaT = 1.0e-3;
    g.verbLevel = c.verbosity;
    g.gridMotionNiter = c.niter;
    deformation = boundaryDisplacement({1, 0, 0, 0, 0, 0}, [](const Region&, int i, int j, int k, double) {
      return i == 1 ? faceField(i, j, k) : Vec3{0.0, 0.0, 0.0};
    });
    ::testing::internal::CaptureStdout();
    moveGridGlobal(g);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::regex_match(out, std::regex(c.expected))) << out;
  }
}

}  // namespace
}  // namespace vorn::test
