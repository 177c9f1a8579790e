// Symmetry planes (cells and gradients) and singular lines.
#include <gtest/gtest.h>

#include <cmath>

#include "Boundary.h"
#include "CaseBuilder.h"

namespace vorn {
namespace {

using test::Vec3;
using test::addPatch;
using test::boxGrid;
using test::distinctState;
using test::flowRegion;
using test::forEachCell;
using test::kBare;
using test::makeGlobal;
using test::makePatch;
using test::mappedGrid;
using test::setState;


// Turns a point by 0.4 rad about z and then by -0.7 rad about y. Being a pure rotation it keeps
// lengths, so the images of (0,0,0) and (0,1,0) differ by a unit vector normal to the j planes.
// None of that vector's components is zero, so flipping the sign of a single Cartesian momentum
// component cannot pass for a mirror.
Vec3 turned(double x, double y, double z) {
  const double a = 0.4, b = -0.7;
  const double x1 = std::cos(a) * x - std::sin(a) * y, y1 = std::sin(a) * x + std::cos(a) * y;
  return {std::cos(b) * x1 + std::sin(b) * z, y1, -std::sin(b) * x1 + std::cos(b) * z};
}

// A different valid state in every cell, dummy layers included.
void setVaryingField(Region& reg, int lev) {
  // The state goes into cv, while the gradients below encode component and cell: component 2 in
  // cell (1, 1, 1) holds 200 + 1 + 10 + 1000 = 1211. Within one component these small grids give
  // no two cells the same value, so a copy from the wrong cell shows up.
  setState(reg, lev, distinctState);
  Level& l = levelOf(reg, lev);
  forEachCell(reg, lev, [&](int i, int j, int k, int id) {
    for (int c = 1; c <= 12; ++c) l.grad(c, id) = 100.0 * c + i + 10.0 * j + 1000.0 * k;
  });
}

// Fills level 1 only and leaves the patches to the caller. Callers take their own Region reference
// from the returned Global.
Global oneRegion(int ni, int nj, int nk, bool turnedGrid) {
  Global g = makeGlobal({flowRegion(ni, nj, nk, turnedGrid ? mappedGrid(turned) : boxGrid(1, 1, 1), kBare)});
  Region& reg = regionOf(g, 1);
  setVaryingField(reg, 1);
  return g;
}

TEST(Symmetry, DummyCellsMirrorTheInteriorWithTheNormalMomentumReversed) {
  Global g = oneRegion(4, 3, 5, true);
  Region& reg = regionOf(g, 1);
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 3, 2, 4, 1, 3));  // k 2..4, i 1..3 on j-min
  boundaryConditions(g, 1);

  const Vec3 o = turned(0, 0, 0), y = turned(0, 1, 0);
  // Already of unit length, so the projections below need no division by its square.
  const double n[3] = {y[0] - o[0], y[1] - o[1], y[2] - o[2]};
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 2; k <= 4; ++k)
      for (int i = 1; i <= 3; ++i) {
        // Layer 1 pairs j 0 with j 1, and layer 2 pairs j -1 with j 2. Density and energy must
        // match exactly, because reversing the normal momentum leaves the kinetic energy
        // unchanged.
        const double* d = l.cv.at(linearIndex(i, 1 - layer, k, st));
        const double* m = l.cv.at(linearIndex(i, layer, k, st));
        EXPECT_EQ(d[0], m[0]);
        EXPECT_EQ(d[4], m[4]);
        const double dn = d[1] * n[0] + d[2] * n[1] + d[3] * n[2];
        const double mn = m[1] * n[0] + m[2] * n[1] + m[3] * n[2];
        EXPECT_NEAR(dn, -mn, 1e-12 * std::abs(mn));
        // Subtracting the normal part leaves the tangential momentum, which must be the same on
        // both sides of the plane.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(d[c + 1] - dn * n[c], m[c + 1] - mn * n[c], 1e-12) << c;
      }
}

// A level one cell thick between two symmetry planes: every dummy layer on
// either side mirrors that one cell, never the other plane's dummy cells.
TEST(Symmetry, OneCellThickMirrorsItsOwnCellInEveryLayer) {
  Global g = oneRegion(4, 1, 3, true);
  Region& reg = regionOf(g, 1);
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 3, 1, 3, 1, 4));
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 4, 1, 3, 1, 4));
  boundaryConditions(g, 1);

  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 4; ++i) {
        const double* m = l.cv.at(linearIndex(i, 1, k, st));
        // Layer 2 covers j -1 and j 3. Plain mirroring would read j 2 for the first and j 0 for
        // the second, and both are dummy cells of the opposite plane; the expected source is j 1
        // throughout.
        for (int j : {1 - layer, 1 + layer}) {
          const double* d = l.cv.at(linearIndex(i, j, k, st));
          EXPECT_EQ(d[0], m[0]) << "layer " << layer << " j " << j;
          EXPECT_EQ(d[4], m[4]) << "layer " << layer << " j " << j;
        }
      }
}

// Mirror in axis a: a velocity component or derivative along a changes sign.
bool oddUnderMirror(int comp, int axis) {
  // Gradient components run in groups of four per derivative direction d, with q 0 to 2 for the
  // velocities and 3 for the temperature. For axis 1, component 5 (du/dy) changes sign, while
  // component 6 (dv/dy) does not, because its two sign changes cancel.
  const int q = (comp - 1) % 4, d = (comp - 1) / 4;
  const bool velocityAlong = q < 3 && q == axis, derivativeAlong = d == axis;
  return velocityAlong != derivativeAlong;
}

class SymmetryGradientTest : public ::testing::TestWithParam<int> {};

TEST_P(SymmetryGradientTest, OddComponentsMirrorOthersRepeatTheBoundaryCell) {
  const int axis = GetParam();
  Global g = oneRegion(4, 3, 5, false);
  Region& reg = regionOf(g, 1);
  const int face = 2 * axis + 1;
  // Cell counts of the in-face index pair, which is (j, k) on face 1, (k, i) on face 3 and (i, j)
  // on face 5. Face 3 therefore gets 5 by 4.
  const int n1 = face == 1 ? 3 : (face == 3 ? 5 : 4), n2 = face == 1 ? 5 : (face == 3 ? 4 : 3);
  addPatch(reg, 1, makePatch(BC_SYMMETRY, face, 1, n1, 1, n2));
  // The opposite face checks the other branch: behind a farfield patch no component changes sign,
  // and both layers repeat the boundary cell.
  addPatch(reg, 1, makePatch(BC_FARF, face + 1, 1, n1, 1, n2));
  exchangeGradients(g, 1);

  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int ip = 1; ip <= 2; ++ip) {
    const Patch& p = patchOf(l, ip);
    const Box b = patchCellRange(reg, p, 1);
    const Step s = faceStep(p);
    for (int layer = 1; layer <= 2; ++layer)
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i) {
            const int bi = linearIndex(i, j, k, st);
            const int d = linearIndex(i - layer * s.di, j - layer * s.dj, k - layer * s.dk, st);
            // In layer 1 this is the boundary cell itself; in layer 2 it lies one cell deeper.
            // Only layer 2 can therefore tell mirroring from repeating: odd components follow m,
            // the others stay with bi.
            const int m = linearIndex(i + (layer - 1) * s.di, j + (layer - 1) * s.dj, k + (layer - 1) * s.dk, st);
            for (int c = 1; c <= 12; ++c) {
              const bool odd = p.bcType == BC_SYMMETRY && oddUnderMirror(c, axis);
              EXPECT_EQ(l.grad(c, d), odd ? -l.grad(c, m) : l.grad(c, bi)) << "patch " << ip << " component " << c;
            }
          }
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, SymmetryGradientTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(1, "xyz"[info.param]); });

TEST(SymmetryGradients, EqualLargestComponentsInXAndYTakeTheZMirror) {
  Global g = oneRegion(3, 3, 3, false);
  Region& reg = regionOf(g, 1);
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 1, 1, 3, 1, 3));
  Level& l = levelOf(reg, 1);
  // Only the face vector at the patch's first node is changed, yet the cell checked below lies
  // behind another face. The mirror axis must thus come from this one vector and hold for the
  // whole patch.
  const int first = linearIndex(1, 1, 1, nodeStrides(reg, 1));
  l.si(1, first) = -1.0;
  l.si(2, first) = 1.0;
  // The x and y magnitudes tie, so neither is strictly the largest and z is taken, although its
  // component is the smallest. The untouched box grid would give the x mirror.
  l.si(3, first) = 0.5;
  exchangeGradients(g, 1);
  const Strides st = cellStrides(reg, 1);
  const int d = linearIndex(0, 2, 2, st), m = linearIndex(1, 2, 2, st);
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(l.grad(c, d), oddUnderMirror(c, 2) ? -l.grad(c, m) : l.grad(c, m)) << c;
}

// ---- Singular lines -------------------------------------------------------------

TEST(Singular, CollapsedAlongJAveragesBothEndsAndTheBoundaryCells) {
  Global g = oneRegion(4, 3, 5, false);
  Region& reg = regionOf(g, 1);
  Patch p = makePatch(BC_SINGULAR, 1, 1, 3, 2, 4);  // j 1..3, k 2..4
  p.singularDir = 2;
  addPatch(reg, 1, p);
  // The routine overwrites boundary cells that are also its input, so expected values are computed
  // from this copy.
  const Region before = reg;
  bcSingular(reg, patchOf(levelOf(reg, 1), 1), 1);

  const Level& o = levelOf(before, 1);
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  auto old = [&](int i, int j, int k, int m) { return o.cv(m, linearIndex(i, j, k, st)); };
  for (int k = 2; k <= 4; ++k) {
    for (int j = 1; j <= 3; ++j)
      for (int m = 1; m <= 5; ++m) {
        // The sources are the dummy cells beyond both ends of the j range, at i 1: j 0 and j 4 for
        // layer 1, j -1 and j 5 for layer 2. The result is the same for each j of the patch.
        for (int layer = 1; layer <= 2; ++layer)
          EXPECT_EQ(l.cv(m, linearIndex(1 - layer, j, k, st)),
                    0.5 * (old(1, 1 - layer, k, m) + old(1, 3 + layer, k, m)));
        // The boundary cells become the mean of the old end cells j 1 and j 3, so the middle
        // cell's own value does not count.
        EXPECT_EQ(l.cv(m, linearIndex(1, j, k, st)), 0.5 * (old(1, 1, k, m) + old(1, 3, k, m)));
      }
    // The boundary cells outside the patch's range are not touched.
    EXPECT_EQ(l.cv(1, linearIndex(2, 2, k, st)), old(2, 2, k, 1));
  }
  // k 1 lies just outside the patch's range 2..4.
  EXPECT_EQ(l.cv(1, linearIndex(1, 2, 1, st)), old(1, 2, 1, 1));
}

TEST(Singular, CollapsedAlongKLeavesTheInteriorAlone) {
  Global g = oneRegion(4, 3, 5, false);
  Region& reg = regionOf(g, 1);
  Patch p = makePatch(BC_SINGULAR, 3, 1, 5, 1, 4);
  // With k collapsed, the sources are the cells beyond k 1 and k 5 in the boundary row j 1. Unlike
  // the collapse along j, the boundary cells themselves keep their values.
  p.singularDir = 3;
  addPatch(reg, 1, p);
  const Region before = reg;
  bcSingular(reg, patchOf(levelOf(reg, 1), 1), 1);

  const Level& o = levelOf(before, 1);
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 1; k <= 5; ++k)
      for (int i = 1; i <= 4; ++i)
        for (int m = 1; m <= 5; ++m)
          EXPECT_EQ(l.cv(m, linearIndex(i, 1 - layer, k, st)),
                    0.5 * (o.cv(m, linearIndex(i, 1, 1 - layer, st)) + o.cv(m, linearIndex(i, 1, 5 + layer, st))));
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(l.cv(1, linearIndex(i, j, k, st)), o.cv(1, linearIndex(i, j, k, st)));
}

TEST(Singular, ListedFirstItStillSeesTheValuesOfThePatchesAfterIt) {
  Global g = oneRegion(4, 3, 5, false);
  Region& reg = regionOf(g, 1);
  Patch p = makePatch(BC_SINGULAR, 1, 1, 3, 1, 5);
  p.singularDir = 2;
  // Patch order matters here: the singular patch averages dummy cells at j 0, -1, 4 and 5, which
  // the two symmetry patches added after it fill. Running the patches strictly in list order would
  // average stale values.
  addPatch(reg, 1, p);
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 3, 1, 5, 1, 4));
  addPatch(reg, 1, makePatch(BC_SYMMETRY, 4, 1, 5, 1, 4));
  const Region before = reg;
  boundaryConditions(g, 1);

  const Level& o = levelOf(before, 1);
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 1; k <= 5; ++k) {
      const int a = linearIndex(1, 1 - layer, k, st), b = linearIndex(1, 3 + layer, k, st);
      // Guards the comparison below: if the symmetry patch had left this cell unchanged, old and
      // new averages could not be told apart.
      ASSERT_NE(l.cv(1, a), o.cv(1, a));  // refilled by the symmetry patch
      // The expected mean uses the values after the whole pass, not those in the copy.
      for (int m = 1; m <= 5; ++m)
        EXPECT_EQ(l.cv(m, linearIndex(1 - layer, 2, k, st)), 0.5 * (l.cv(m, a) + l.cv(m, b)));
    }
}

}  // namespace
}  // namespace vorn
