/*
 * Checks the routines that fill the dummy cells around a region's interior by comparing every cell
 * with a separately computed value. The first test puts known numbers inside and UNSET outside,
 * runs one filler from a table and asks expected() what each cell should now hold. A skipped cell,
 * a wrong source cell and a write beyond the filler's own cells therefore all count as mismatches.
 * The second test runs the scalar fillers on a region without dummy layers.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseBuilder.h"
#include "Routines.h"

namespace vorn {
namespace {

// Interior values start at 111, so this marker cannot be mistaken for a copied one.
constexpr double UNSET = -1.0;

// 3 x 4 x 5 cells, two dummy layers; face 1 is a connection, face 3 is split
// into a connection (k 1..2) and a wall (k 3..5), the other faces are walls.
Region fixture() {
  Region reg = test::makeRegion(3, 4, 5, 2);
  test::addFacePatches(reg, {BC_CONNECT, BC_NOSLIP, BC_SLIPW, BC_FARF, BC_SYMMETRY, BC_SINGULAR});
  Patch& f3 = levelOf(reg, 1).patch[2];
  f3.bcType = BC_CONNECT;
  f3.end1 = 2;
  Patch rest = f3;
  rest.bcType = BC_NOSLIP;
  // The copy was taken after end1 became 2, so both bounds are set again; the two patches then
  // share k 1..5 without overlap.
  rest.beg1 = 3;
  rest.end1 = 5;
  test::addPatch(reg, 1, rest);
  return reg;
}

// Gives each interior cell its own number, since j and k stay below 10: cell (3,4,5) holds 345.
double interiorValue(int i, int j, int k) { return 100.0 * i + 10.0 * j + k; }

int clampTo(int i, int n) { return i < 1 ? 1 : (i > n ? n : i); }

enum Kind { FACES, FACES_BC, EDGES, CORNERS };

// What a filler of that kind leaves in cell (i, j, k): the nearest interior
// cell's value where it writes, UNSET elsewhere (interior cells keep theirs).
double expected(Kind kind, int i, int j, int k) {
  // Number of directions in which the cell lies outside: 1 beside a face, 2 along an edge, 3 at a
  // corner. Cell (0,5,3) counts 2 and clamps to (1,4,3), so an edge filler must leave 143 there.
  const int outside = (i < 1 || i > 3) + (j < 1 || j > 4) + (k < 1 || k > 5);
  const double v = interiorValue(clampTo(i, 3), clampTo(j, 4), clampTo(k, 5));
  if (outside == 0) return v;
  switch (kind) {
    case FACES: return outside == 1 ? v : UNSET;
    case FACES_BC:
      if (outside != 1 || i < 1) return UNSET;     // face 1: connection
      if (j < 1 && k <= 2) return UNSET;            // face 3, k 1..2: connection
      return v;
    case EDGES: return outside == 2 ? v : UNSET;
    case CORNERS: return outside == 3 ? v : UNSET;
  }
  return UNSET;
}

struct Filler {
  const char* name;
  Kind kind;
  bool scalar;
  void (*fn)(Region&, int, RealArray&);
};

TEST(DummyFillersTest, EveryFillerWritesExactlyItsDummyCells) {
  const Filler fillers[] = {
      {"fillDummyFaces", FACES, false, fillDummyFaces},
      {"fillDummyFacesBc", FACES_BC, false, fillDummyFacesBc},
      {"fillDummyEdges", EDGES, false, fillDummyEdges},
      {"fillDummyCorners", CORNERS, false, fillDummyCorners},
      {"fillDummyFacesBcScalar", FACES_BC, true, fillDummyFacesBcScalar},
      {"fillDummyEdgesScalar", EDGES, true, fillDummyEdgesScalar},
      {"fillDummyCornersScalar", CORNERS, true, fillDummyCornersScalar},
  };
  for (const Filler& f : fillers) {
    SCOPED_TRACE(f.name);
    Region reg = fixture();
    const Box all = cellRangeWithDummies(reg, 1);
    const Strides s = cellStrides(reg, 1);
    RealArray a;
    // Several-valued arrays with components 0..4 (all copied).
    if (f.scalar)
      a.allocate(test::firstCell(reg, 1), test::lastCell(reg, 1));
    else
      a.allocate(0, 4, test::firstCell(reg, 1), test::lastCell(reg, 1));
    const int ncomp = f.scalar ? 1 : 5;
    // The double& return type lets one accessor both write and read either array layout.
    auto at = [&](int c, long long n) -> double& { return f.scalar ? a(n) : a(c, n); };
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i)
          for (int c = 0; c < ncomp; ++c) {
            const bool interior = i >= 1 && i <= 3 && j >= 1 && j <= 4 && k >= 1 && k <= 5;
            at(c, linearIndex(i, j, k, s)) = interior ? interiorValue(i, j, k) + c : UNSET;
          }

    f.fn(reg, 1, a);

    int wrong = 0;
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i)
          for (int c = 0; c < ncomp; ++c) {
            const double e = expected(f.kind, i, j, k);
            // Untouched cells hold plain UNSET in every component, so the offset c applies to
            // copied values only.
            const double want = e == UNSET ? UNSET : e + c;
            // Every mismatch is counted, but only the first four are printed.
            if (at(c, linearIndex(i, j, k, s)) != want && ++wrong < 5)
              ADD_FAILURE() << "cell " << i << "," << j << "," << k << " component " << c << ": "
                            << at(c, linearIndex(i, j, k, s)) << " instead of " << want;
          }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(DummyFillersTest, NoDummyLayersLeaveTheArrayAlone) {
  Region reg = test::makeRegion(2, 2, 2, 0);
  test::addFacePatches(reg, {BC_NOSLIP, BC_NOSLIP, BC_NOSLIP, BC_NOSLIP, BC_NOSLIP, BC_NOSLIP});
  RealArray a;
  a.allocate(test::firstCell(reg, 1), test::lastCell(reg, 1));
  // Each element holds its own index, so a value copied from another element would show.
  for (long long n = a.lo(); n <= a.hi(); ++n) a(n) = static_cast<double>(n);
  fillDummyFacesBcScalar(reg, 1, a);
  fillDummyEdgesScalar(reg, 1, a);
  fillDummyCornersScalar(reg, 1, a);
  for (long long n = a.lo(); n <= a.hi(); ++n) EXPECT_EQ(a(n), static_cast<double>(n));
}

}  // namespace
}  // namespace vorn
