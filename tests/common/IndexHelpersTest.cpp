#include <gtest/gtest.h>

#include <array>

#include "CaseBuilder.h"
#include "IndexHelpers.h"

namespace vorn {
namespace {

using test::makeRegion;

TEST(IndexHelpers, StridesAndLinearIndexWithTwoDummyLayers) {
  Region r = makeRegion(4, 3, 2, 2);
  Strides c = cellStrides(r, 1);
  Strides n = nodeStrides(r, 1);
  EXPECT_EQ(c.di, 8);
  EXPECT_EQ(c.dij, 56);
  EXPECT_EQ(n.di, 9);
  EXPECT_EQ(n.dij, 72);
  EXPECT_EQ(linearIndex(-1, -1, -1, c), -129);
  EXPECT_EQ(linearIndex(6, 5, 4, c), 206);
}

// The layout itself: walking the cells (nodes) of the range with dummy
// layers in storage order, k outermost, then j, then i, the linear index
// counts up by one from cell to cell with neither gap nor repeat, so the
// strides are the line length and the plane size of the range.
TEST(IndexHelpers, LinearIndexCountsThroughTheRangeInStorageOrder) {
  struct Shape {
    int ni, nj, nk, nd;
  };
  const Shape shapes[] = {{4, 3, 2, 2}, {1, 1, 1, 2}, {5, 1, 3, 1}, {3, 4, 2, 0}};
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << sh.ni << " x " << sh.nj << " x " << sh.nk << ", nd " << sh.nd);
    const Region r = makeRegion(sh.ni, sh.nj, sh.nk, sh.nd);
    for (const bool nodes : {false, true}) {
      const Box b = nodes ? nodeRangeWithDummies(r, 1) : cellRangeWithDummies(r, 1);
      const Strides s = nodes ? nodeStrides(r, 1) : cellStrides(r, 1);
      const int extra = nodes ? 1 : 0;
      EXPECT_EQ(b.count(), static_cast<long long>(sh.ni + 2 * sh.nd + extra) * (sh.nj + 2 * sh.nd + extra) *
                               (sh.nk + 2 * sh.nd + extra));
      long long expected = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
      int mismatches = 0;
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i, ++expected)
            if (linearIndex(i, j, k, s) != expected) ++mismatches;
      EXPECT_EQ(mismatches, 0) << (nodes ? "nodes" : "cells");
      EXPECT_EQ(expected - linearIndex(b.ibeg, b.jbeg, b.kbeg, s), b.count());
      // Cell (1, 1, 1) is the first interior cell whatever the dummy layers.
      EXPECT_EQ(linearIndex(1, 1, 1, s), 1);
    }
    const Box c = cellRange(r, 1);
    EXPECT_EQ((std::array<int, 6>{c.ibeg, c.iend, c.jbeg, c.jend, c.kbeg, c.kend}),
              (std::array<int, 6>{1, sh.ni, 1, sh.nj, 1, sh.nk}));
    const Box n = nodeRange(r, 1);
    EXPECT_EQ((std::array<int, 6>{n.ibeg, n.iend, n.jbeg, n.jend, n.kbeg, n.kend}),
              (std::array<int, 6>{1, sh.ni + 1, 1, sh.nj + 1, 1, sh.nk + 1}));
  }
}

TEST(IndexHelpers, NoDummyLayers) {
  Region r = makeRegion(4, 3, 2, 0);
  for (int e = 1; e <= 12; ++e) EXPECT_TRUE(edgeDummyRange(r, 1, e).empty()) << e;
  for (int c = 1; c <= 8; ++c) EXPECT_TRUE(cornerDummyRange(r, 1, c).empty()) << c;
  Box n = nodeRangeWithDummies(r, 1);
  EXPECT_EQ(n.ibeg, 1);
  EXPECT_EQ(n.iend, 5);
}

TEST(IndexHelpers, EdgeAndCornerBoxes) {
  Region r = makeRegion(4, 3, 2, 2);
  Box e11 = edgeDummyRange(r, 1, 11);  // j-max / k-max
  EXPECT_EQ(e11.ibeg, 1);
  EXPECT_EQ(e11.iend, 4);
  EXPECT_EQ(e11.jbeg, 4);
  EXPECT_EQ(e11.jend, 5);
  EXPECT_EQ(e11.kbeg, 3);
  EXPECT_EQ(e11.kend, 4);
  Box e12 = edgeDummyRange(r, 1, 12);  // j-max / k-min
  EXPECT_EQ(e12.kbeg, -1);
  EXPECT_EQ(e12.kend, 0);
  Box e2 = edgeDummyRange(r, 1, 2);  // i-min / k-max
  EXPECT_EQ(e2.ibeg, -1);
  EXPECT_EQ(e2.jbeg, 1);
  EXPECT_EQ(e2.jend, 3);
  EXPECT_EQ(e2.kbeg, 3);
  Box c7 = cornerDummyRange(r, 1, 7);
  EXPECT_EQ(c7.count(), 8);
  EXPECT_EQ(c7.ibeg, 5);
  EXPECT_EQ(c7.jbeg, 4);
  EXPECT_EQ(c7.kbeg, 3);
}

TEST(IndexHelpers, PatchBoxesOnFace4) {
  Region r = makeRegion(10, 6, 8, 2);
  const Patch p = test::makePatch(BC_NOSLIP, 4, 2, 5, 3, 7);
  Box c = patchCellRange(r, p, 1);
  EXPECT_EQ(c.ibeg, 3);
  EXPECT_EQ(c.iend, 7);
  EXPECT_EQ(c.jbeg, 6);
  EXPECT_EQ(c.jend, 6);
  EXPECT_EQ(c.kbeg, 2);
  EXPECT_EQ(c.kend, 5);
  Box n = patchNodeRange(r, p, 1);
  EXPECT_EQ(n.ibeg, 3);
  EXPECT_EQ(n.iend, 8);
  EXPECT_EQ(n.jbeg, 7);
  EXPECT_EQ(n.kbeg, 2);
  EXPECT_EQ(n.kend, 6);
}

// Every face pairing: a dummy cell in layer L behind the patch maps onto the
// source cell in layer L inside the source patch, and the in-face corners
// of the two patches correspond as the orientation flags say.
TEST(IndexHelpers, PatchTransformForEveryFacePairing) {
  const int n = 5;  // cubic regions of n cells, patches cover whole faces
  Region a = makeRegion(n, n, n, 2);
  Region b = makeRegion(n, n, n, 2);
  for (int face = 1; face <= 6; ++face) {
    for (int srcFace = 1; srcFace <= 6; ++srcFace) {
      for (int aligned = 0; aligned <= 1; ++aligned) {
        for (int dir1 : {-1, 1}) {
          for (int dir2 : {-1, 1}) {
            Patch p, sp;
            p.face = face;
            sp.face = srcFace;
            p.beg1 = p.beg2 = sp.beg1 = sp.beg2 = 1;
            p.end1 = p.end2 = sp.end1 = sp.end2 = n;
            Box box = patchCellRange(a, p, 1);
            Box srcBox = patchCellRange(b, sp, 1);
            PatchTransform t =
                patchTransform(face, srcFace, dir1, dir2, aligned, faceStep(p), faceStep(sp), box, srcBox);
            // 3x3 part is a signed permutation.
            for (int row = 0; row < 3; ++row) {
              int sum = 0;
              for (int col = 0; col < 3; ++col) sum += std::abs(t[3 * col + row]);
              EXPECT_EQ(sum, 1);
            }
            Step s = faceStep(p);
            Step ss = faceStep(sp);
            for (int layer = 1; layer <= 2; ++layer) {
              // First cell of the patch, layer L outward.
              int i = box.ibeg - layer * s.di, j = box.jbeg - layer * s.dj, k = box.kbeg - layer * s.dk;
              int is, js, ks;
              mapPatchIndex(i, j, k, t, is, js, ks);
              // Expected: source boundary cell moved (layer-1) inward, at the in-face
              // start (or end where the source range runs backwards).
              int q[3] = {srcBox.ibeg, srcBox.jbeg, srcBox.kbeg};
              int ends[3] = {srcBox.iend, srcBox.jend, srcBox.kend};
              int f1 = (srcFace <= 2) ? 1 : (srcFace <= 4 ? 2 : 0);
              int f2 = (srcFace <= 2) ? 2 : (srcFace <= 4 ? 0 : 1);
              if (dir1 == -1) q[f1] = ends[f1];
              if (dir2 == -1) q[f2] = ends[f2];
              EXPECT_EQ(is, q[0] + (layer - 1) * ss.di);
              EXPECT_EQ(js, q[1] + (layer - 1) * ss.dj);
              EXPECT_EQ(ks, q[2] + (layer - 1) * ss.dk);
            }
          }
        }
      }
    }
  }
}

TEST(IndexHelpers, PatchTransformFace2ToFace1IsShift) {
  Region a = makeRegion(6, 4, 4, 2);
  Region b = makeRegion(3, 4, 4, 2);
  Patch p, sp;
  p.face = 2;
  sp.face = 1;
  p.beg1 = 1; p.end1 = 4; p.beg2 = 1; p.end2 = 4;
  sp.beg1 = 1; sp.end1 = 4; sp.beg2 = 1; sp.end2 = 4;
  PatchTransform t = patchTransform(2, 1, 1, 1, 1, faceStep(p), faceStep(sp), patchCellRange(a, p, 1),
                                    patchCellRange(b, sp, 1));
  int is, js, ks;
  mapPatchIndex(7, 2, 3, t, is, js, ks);
  EXPECT_EQ(is, 1);
  EXPECT_EQ(js, 2);
  EXPECT_EQ(ks, 3);
  mapPatchIndex(8, 4, 1, t, is, js, ks);
  EXPECT_EQ(is, 2);
  EXPECT_EQ(js, 4);
  EXPECT_EQ(ks, 1);
}

TEST(IndexHelpers, PatchTransformFace1ToFace6Backwards) {
  // Face 1 connected to face 6 of its source, aligned, dir1 = -1, dir2 = +1.
  Region a = makeRegion(4, 5, 3, 2);
  Region b = makeRegion(5, 3, 4, 2);
  Patch p, sp;
  p.face = 1;
  p.beg1 = 1; p.end1 = 5; p.beg2 = 1; p.end2 = 3;
  sp.face = 6;
  sp.beg1 = 1; sp.end1 = 5; sp.beg2 = 1; sp.end2 = 3;
  PatchTransform t = patchTransform(1, 6, -1, 1, 1, faceStep(p), faceStep(sp), patchCellRange(a, p, 1),
                                    patchCellRange(b, sp, 1));
  // M(k', i) = +1, M(i', j) = -1, M(j', k) = +1
  EXPECT_EQ(t[2], 1);
  EXPECT_EQ(t[3], -1);
  EXPECT_EQ(t[7], 1);
  int is, js, ks;
  mapPatchIndex(0, 1, 1, t, is, js, ks);  // first dummy cell -> source boundary cell at i' = iend
  EXPECT_EQ(is, 5);
  EXPECT_EQ(js, 1);
  EXPECT_EQ(ks, 4);
  mapPatchIndex(-1, 5, 3, t, is, js, ks);
  EXPECT_EQ(is, 1);
  EXPECT_EQ(js, 3);
  EXPECT_EQ(ks, 3);
}

}  // namespace
}  // namespace vorn
