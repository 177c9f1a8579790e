#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CaseBuilder.h"
#include "CaseInput.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

TEST(CoarsenLevels, CellCountsAndPatchRanges) {
  Global g = test::topologyCase({{16, 8, 4,
                       {{BC_SYMMETRY, 5, 1, 16, 1, 8},
                        {BC_SYMMETRY, 6, 9, 16, 1, 8},
                        {BC_CONNECT, 1, 1, 8, 1, 4},
                        {BC_CONNECT, 2, 1, 8, 1, 4}}}},
                  4);
  Level& l1 = levelOf(regionOf(g, 1), 1);
  // Connections: a backward and a forward source range.
  Patch& back = patchOf(l1, 3);
  back.srcRegion = 1;
  back.srcFace = 5;
  back.srcBeg1 = 16, back.srcEnd1 = 9, back.srcBeg2 = 1, back.srcEnd2 = 8;
  back.aligned = 0;
  Patch& fwd = patchOf(l1, 4);
  fwd.srcRegion = 1;
  fwd.srcFace = 6;
  fwd.srcBeg1 = 9, fwd.srcEnd1 = 16, fwd.srcBeg2 = 8, fwd.srcEnd2 = 1;

  coarsenLevels(g);

  struct Expected {
    int ni, nj, nk;
    int whole1, whole2, upper1, upper2;                 // ranges of patches 1 and 2 along their first index
    int backBeg1, backEnd1, backBeg2, backEnd2;          // source ranges of patch 3
    int fwdBeg1, fwdEnd1, fwdBeg2, fwdEnd2;              // source ranges of patch 4
  };
  const Expected levels[] = {
      {8, 4, 2, 1, 8, 5, 8, 8, 5, 1, 4, 5, 8, 4, 1},
      {4, 2, 1, 1, 4, 3, 4, 4, 3, 1, 2, 3, 4, 2, 1},
      {2, 1, 0, 1, 2, 2, 2, 2, 2, 1, 1, 2, 2, 1, 1},
  };
  const Region& reg = regionOf(g, 1);
  for (int l = 2; l <= 4; ++l) {
    SCOPED_TRACE(l);
    const Expected& e = levels[l - 2];
    const Level& lev = levelOf(reg, l);
    EXPECT_EQ(lev.icells, e.ni);
    EXPECT_EQ(lev.jcells, e.nj);
    EXPECT_EQ(lev.kcells, e.nk);
    ASSERT_EQ(lev.patch.size(), 4u);
    EXPECT_EQ(patchOf(lev, 1).beg1, e.whole1);
    EXPECT_EQ(patchOf(lev, 1).end1, e.whole2);
    EXPECT_EQ(patchOf(lev, 2).beg1, e.upper1);
    EXPECT_EQ(patchOf(lev, 2).end1, e.upper2);
    const Patch& b = patchOf(lev, 3);
    EXPECT_EQ(b.srcBeg1, e.backBeg1);
    EXPECT_EQ(b.srcEnd1, e.backEnd1);
    EXPECT_EQ(b.srcBeg2, e.backBeg2);
    EXPECT_EQ(b.srcEnd2, e.backEnd2);
    EXPECT_EQ(b.aligned, 0);
    EXPECT_EQ(b.srcFace, 5);
    const Patch& f = patchOf(lev, 4);
    EXPECT_EQ(f.srcBeg1, e.fwdBeg1);
    EXPECT_EQ(f.srcEnd1, e.fwdEnd1);
    EXPECT_EQ(f.srcBeg2, e.fwdBeg2);
    EXPECT_EQ(f.srcEnd2, e.fwdEnd2);
    // Source fields of other types are copied unchanged.
    EXPECT_EQ(patchOf(lev, 1).srcBeg1, NOT_CONNECTED);
  }
}

// With a single level in use nothing is coarsened, even where the region
// has room for more levels: level 1 keeps its counts and patch, the spare
// level stays empty.
TEST(CoarsenLevels, OneLevelChangesNothing) {
  Global g = test::topologyCase({{16, 8, 4, {{BC_SYMMETRY, 5, 1, 16, 1, 8}}}}, 2);
  g.nLevels = 1;
  coarsenLevels(g);
  const Region& reg = regionOf(g, 1);
  ASSERT_EQ(reg.level.size(), 2u);
  const Level& l1 = levelOf(reg, 1);
  EXPECT_EQ(l1.icells, 16);
  EXPECT_EQ(l1.jcells, 8);
  EXPECT_EQ(l1.kcells, 4);
  ASSERT_EQ(l1.patch.size(), 1u);
  EXPECT_EQ(std::vector<int>({patchOf(l1, 1).beg1, patchOf(l1, 1).end1, patchOf(l1, 1).beg2, patchOf(l1, 1).end2}),
            std::vector<int>({1, 16, 1, 8}));
  const Level& l2 = levelOf(reg, 2);
  EXPECT_EQ(l2.icells + l2.jcells + l2.kcells, 0);
  EXPECT_TRUE(l2.patch.empty());
}

// A farfield patch with distributed values on faces 1..4 by 1..2 of level 1.
Global distributedCase(int beg1, int end1, int beg2, int end2, int nLevels) {
  Global g = test::topologyCase({{16, 16, 4, {{BC_FARF, 5, beg1, end1, beg2, end2}, {BC_NOSLIP, 6, 1, 16, 1, 16}}}},
                  nLevels);
  Level& l1 = levelOf(regionOf(g, 1), 1);
  Patch& p = patchOf(l1, 1);
  p.bcDefined = 1;
  p.distrib = 1;
  p.nBcVar = 2;
  const int n1 = end1 - beg1 + 1, n2 = end2 - beg2 + 1;
  p.bcValues.allocate(1, 2, -n1, n1 * (n2 - 1) - 1);
  // Value of face (a, b) counted from the patch's first face: 10 a + 100 b, and negated for variable 2.
  for (int b = 0; b < n2; ++b)
    for (int a = 0; a < n1; ++a) {
      p.bcValues(1, a + (b - 1) * n1) = 10.0 * a + 100.0 * b;
      p.bcValues(2, a + (b - 1) * n1) = -(10.0 * a + 100.0 * b);
    }
  // An isothermal wall: one value set, copied.
  Patch& w = patchOf(l1, 2);
  w.bcDefined = 1;
  w.nBcSwitch = 1;
  w.bcSwitch.allocate(1, 1);
  w.bcSwitch(1) = 0;
  w.nBcVar = 1;
  w.bcValues.allocate(1, 1, 0, 1);
  w.bcValues(1, 0) = w.bcValues(1, 1) = 300.0;
  w.compForce = 1;
  return g;
}

TEST(CoarsenLevels, DistributedValuesAreMeansOfTwoByTwoFaces) {
  Global g = distributedCase(1, 4, 1, 2, 2);
  coarsenLevels(g);
  const Patch& c = patchOf(levelOf(regionOf(g, 1), 2), 1);
  EXPECT_EQ(c.beg1, 1);
  EXPECT_EQ(c.end1, 2);
  EXPECT_EQ(c.beg2, 1);
  EXPECT_EQ(c.end2, 1);
  ASSERT_EQ(c.bcValues.lo2(), -2);
  ASSERT_EQ(c.bcValues.hi2(), -1);
  // Coarse face a covers finer faces 2a, 2a+1 by 0, 1: mean 10 (2a + 0.5) + 50.
  EXPECT_EQ(c.bcValues(1, -2), 55.0);
  EXPECT_EQ(c.bcValues(1, -1), 75.0);
  EXPECT_EQ(c.bcValues(2, -1), -75.0);

  const Patch& w = patchOf(levelOf(regionOf(g, 1), 2), 2);
  EXPECT_EQ(w.bcSwitch(1), 0);
  EXPECT_EQ(w.bcValues(1, 0), 300.0);
  EXPECT_EQ(w.bcValues(1, 1), 300.0);
  EXPECT_EQ(w.compForce, 1);
  EXPECT_EQ(w.bcDefined, 1);
}

TEST(CoarsenLevels, RangeStartingAtAnEvenIndexTakesTheFacesOfItsCoarseFaces) {
  // Finer faces 2..8 (seven faces) become coarse faces 1..4, which hold the
  // finer faces 1..8: the first holds face 1, of the patch before it, and
  // face 2, whose value it takes twice; the others two faces each.
  Global g = distributedCase(2, 8, 1, 2, 2);
  coarsenLevels(g);
  const Patch& c = patchOf(levelOf(regionOf(g, 1), 2), 1);
  ASSERT_EQ(c.bcValues.lo2(), -4);
  EXPECT_EQ(c.bcValues(1, -4), 50.0);   // finer faces 0, 0 of the patch
  EXPECT_EQ(c.bcValues(1, -3), 65.0);   // finer faces 1, 2
  EXPECT_EQ(c.bcValues(1, -1), 105.0);  // finer faces 5, 6
}

TEST(CoarsenLevels, PatchDataIsCreatedAnew) {
  Global g = distributedCase(1, 4, 1, 2, 3);
  coarsenLevels(g);
  Region& reg = regionOf(g, 1);
  Patch& p2 = patchOf(levelOf(reg, 2), 1);
  const Patch& p3 = patchOf(levelOf(reg, 3), 1);
  EXPECT_EQ(p3.bcValues(1, -1), 0.25 * (55.0 + 75.0 + 55.0 + 75.0));  // clamped in both directions
  // Injection set-up: changed finer values are coarsened again.
  p2.bcValues(1, -2) = 1.0;
  p2.bcValues(1, -1) = 3.0;
  Patch& c = patchOf(levelOf(reg, 3), 1);
  coarsenPatchData(g, p2, c);
  EXPECT_EQ(c.bcValues(1, -1), 0.25 * (1.0 + 3.0 + 1.0 + 3.0));
}

// Node (i, j, k) of level 1 at (i, 10 j, 100 k); dummy nodes at zero.
Global gridCase(int ni, int nj, int nk, int nLevels) {
  Global g = test::topologyCase({{ni, nj, nk, {}}}, nLevels);
  coarsenLevels(g);
  Region& reg = regionOf(g, 1);
  for (int l = 1; l <= nLevels; ++l) {
    Box b = nodeRangeWithDummies(reg, l);
    Strides s = nodeStrides(reg, l);
    levelOf(reg, l).xyz.allocate(1, 3, linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s));
  }
  Level& l1 = levelOf(reg, 1);
  Strides s = nodeStrides(reg, 1);
  for (int k = 1; k <= nk + 1; ++k)
    for (int j = 1; j <= nj + 1; ++j)
      for (int i = 1; i <= ni + 1; ++i) {
        double* x = l1.xyz.at(linearIndex(i, j, k, s));
        x[0] = i;
        x[1] = 10.0 * j;
        x[2] = 100.0 * k;
      }
  return g;
}

TEST(CoarsenGridNodes, EverySecondNodeOfTheFinerLevel) {
  Global g = gridCase(16, 8, 4, 3);
  Region& reg = regionOf(g, 1);
  coarsenGridNodes(reg, 3);
  const Level& l3 = levelOf(reg, 3);
  Strides s = nodeStrides(reg, 3);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) {
        const double* x = l3.xyz.at(linearIndex(i, j, k, s));
        EXPECT_EQ(x[0], 4 * i - 3);
        EXPECT_EQ(x[1], 10.0 * (4 * j - 3));
        EXPECT_EQ(x[2], 100.0 * (4 * k - 3));
      }
}

TEST(CopyDummyNodes, EveryDummyNodeTakesTheNearestBoundaryNode) {
  Global g = gridCase(6, 4, 3, 2);
  Region& reg = regionOf(g, 1);
  coarsenGridNodes(reg, 2);
  copyDummyNodes(reg, 2);
  for (int l = 1; l <= 2; ++l) {
    SCOPED_TRACE(l);
    const Level& lev = levelOf(reg, l);
    Box b = nodeRangeWithDummies(reg, l);
    Strides s = nodeStrides(reg, l);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const int ib = std::clamp(i, 1, lev.icells + 1);
          const int jb = std::clamp(j, 1, lev.jcells + 1);
          const int kb = std::clamp(k, 1, lev.kcells + 1);
          const double* x = lev.xyz.at(linearIndex(i, j, k, s));
          const double* y = lev.xyz.at(linearIndex(ib, jb, kb, s));
          EXPECT_EQ(x[0], y[0]);
          EXPECT_EQ(x[1], y[1]);
          EXPECT_EQ(x[2], y[2]);
        }
  }
  // Corner and edge examples on level 1 (nd = 2).
  const Level& l1 = levelOf(reg, 1);
  Strides s = nodeStrides(reg, 1);
  EXPECT_EQ(l1.xyz(1, linearIndex(-1, -1, -1, s)), 1.0);
  EXPECT_EQ(l1.xyz(3, linearIndex(-1, -1, -1, s)), 100.0);
  EXPECT_EQ(l1.xyz(1, linearIndex(6 + 3, 0, 3 + 2, s)), 7.0);
  EXPECT_EQ(l1.xyz(2, linearIndex(6 + 3, 0, 3 + 2, s)), 10.0);
  EXPECT_EQ(l1.xyz(3, linearIndex(6 + 3, 0, 3 + 2, s)), 400.0);
}

}  // namespace
}  // namespace vorn
