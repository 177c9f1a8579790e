// The region split of vnsplit in memory: the direction and halves of a cut,
// the node coordinates of the halves, the patch lists of both halves and of
// the regions connected to them, and that every dummy cell of a split case
// takes its values from the cell that the uncut case gives it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "SplitTools.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::Ijk;

Ijk cellsOf(const Region& reg) {
  const Level& l = levelOf(reg, 1);
  return {l.icells, l.jcells, l.kcells};
}

// A region of ni x nj x nk cells as vnsplit holds it (no dummy layers), its
// node (i, j, k) at (i, 2 j, 3 k), with the patches given.
Region nodeRegion(int ni, int nj, int nk, const std::vector<Patch>& patches) {
  Region reg = test::makeRegion(ni, nj, nk, 0);
  for (const Patch& p : patches) test::addPatch(reg, 1, p);
  test::allocateNodes(reg, 1, levelOf(reg, 1).xyz, 3);
  test::setNodes(reg, 1, [](int i, int j, int k) { return test::Vec3{1.0 * i, 2.0 * j, 3.0 * k}; },
                 test::DummyNodes::Copies);
  return reg;
}

TEST(SplitRegion, CutsTheLongestDirectionInTwoAndSharesTheNodes) {
  struct Case {
    Ijk cells;
    Ijk lower, upper;
  };
  const Case cases[] = {
      {{4, 3, 3}, {2, 3, 3}, {2, 3, 3}},     {{3, 3, 4}, {3, 3, 2}, {3, 3, 2}},
      {{10, 10, 10}, {10, 10, 5}, {10, 10, 5}},  // ties go to k
      {{10, 10, 9}, {10, 5, 9}, {10, 5, 9}},     // then to j
      {{9, 4, 4}, {4, 4, 4}, {5, 4, 4}},     {{5, 2, 1}, {2, 2, 1}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    std::ostringstream what;
    what << c.cells[0] << " x " << c.cells[1] << " x " << c.cells[2];
    SCOPED_TRACE(what.str());
    Global g = test::makeGlobal({nodeRegion(c.cells[0], c.cells[1], c.cells[2], {})});
    splitRegion(g, 1);
    ASSERT_EQ(g.nRegions, 2);
    ASSERT_EQ(g.regions.size(), 2u);
    EXPECT_EQ(cellsOf(regionOf(g, 1)), c.lower);
    EXPECT_EQ(cellsOf(regionOf(g, 2)), c.upper);
    EXPECT_EQ(regionOf(g, 2).id, 2);
    EXPECT_EQ(regionOf(g, 2).active, 1);
    // Node (i, j, k) of the upper half is the uncut node one half further on.
    Ijk shift{0, 0, 0};
    for (int a = 0; a < 3; ++a) shift[a] = c.cells[a] - c.upper[a];
    for (int r : {1, 2}) {
      const Region& reg = regionOf(g, r);
      const Box b = nodeRange(reg, 1);
      int wrong = 0;
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i) {
            const int di = r == 2 ? shift[0] : 0, dj = r == 2 ? shift[1] : 0, dk = r == 2 ? shift[2] : 0;
            const double* x = levelOf(reg, 1).xyz.at(test::nodeIndex(reg, 1, i, j, k));
            if (x[0] != i + di || x[1] != 2.0 * (j + dj) || x[2] != 3.0 * (k + dk)) ++wrong;
          }
      EXPECT_EQ(wrong, 0) << "region " << r;
    }
  }
}

// The cut nearest the half after which the case keeps its grid levels (far
// field at the i ends, slip walls elsewhere): a cut face at a count of cells
// that is no multiple of the coarsest cell would lie inside the cells of a
// coarse level. Where no cut keeps them all (12 cells: the parts of a cut
// at 4 or 8 hold a single cell across the cut on level 3), the nearest that
// keeps the most; with one level, the half (the odd half first).
TEST(SplitRegion, CutNearestTheHalfThatKeepsTheGridLevels) {
  struct Case {
    Ijk cells;
    int levels;
    int lower, upper;  // cells in i of the two parts
  };
  const Case cases[] = {
      {{36, 16, 8}, 3, 16, 20}, {{35, 16, 8}, 2, 18, 17}, {{35, 16, 8}, 3, 16, 19},
      {{12, 4, 4}, 3, 6, 6},    {{9, 4, 4}, 1, 4, 5},     {{40, 16, 8}, 3, 20, 20},
  };
  for (const Case& c : cases) {
    std::ostringstream what;
    what << c.cells[0] << " x " << c.cells[1] << " x " << c.cells[2] << " on " << c.levels << " levels";
    SCOPED_TRACE(what.str());
    Region reg = nodeRegion(c.cells[0], c.cells[1], c.cells[2], {});
    test::addFacePatches(reg, {BC_FARF, BC_FARF, BC_SLIPW, BC_SLIPW, BC_SLIPW, BC_SLIPW});
    Global g = test::makeGlobal({reg}, c.levels);
    splitRegion(g, 1);
    EXPECT_EQ(levelOf(regionOf(g, 1), 1).icells, c.lower);
    EXPECT_EQ(levelOf(regionOf(g, 2), 1).icells, c.upper);
  }
}

TEST(SplitRegion, TooSmallInEveryDirectionStops) {
  Global g = test::makeGlobal({nodeRegion(3, 3, 3, {})});
  EXPECT_EQ(test::stopOf([&] { splitRegion(g, 1); }), (test::Stop{3001, "not enough cells in any direction."}));
}

TEST(SplitRegion, LargestRegionIsTheFirstOfTheMostCells) {
  struct Case {
    std::vector<Ijk> cells;
    int largest;
  };
  const Case cases[] = {
      {{{4, 4, 4}}, 1},
      {{{16, 16, 16}, {16, 16, 16}}, 1},
      {{{16, 16, 8}, {16, 16, 16}, {16, 8, 8}}, 2},
      {{{2, 3, 4}, {4, 3, 2}, {3, 4, 2}, {4, 6, 1}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<Region> regions;
    for (const Ijk& n : c.cells) regions.push_back(test::makeRegion(n[0], n[1], n[2], 0));
    EXPECT_EQ(findLargestRegion(test::makeGlobal(std::move(regions))), c.largest) << c.cells.size() << " regions";
  }
}

TEST(SplitRegion, GridLevelsOfTheSmallestCellCount) {
  const std::pair<int, int> cases[] = {{1, 1},  {3, 1},  {4, 2},  {7, 2},  {8, 3},  {10, 3},  {15, 3},
                                       {16, 4}, {31, 4}, {32, 5}, {63, 5}, {64, 6}, {96, 6}, {100000, 6}};
  for (const auto& [m, levels] : cases) EXPECT_EQ(gridLevelsOfCells(m), levels) << m << " cells";
}

// The levels a run accepts: a cell in every direction on the coarsest, two
// across a face with a connection, and a cell under every patch.
TEST(SplitRegion, GridLevelsThatARunAcceptsForARegion) {
  struct Case {
    const char* what;
    Ijk cells;
    std::vector<Patch> patches;  // besides whole-face slip walls
    int levels;
  };
  const Case cases[] = {
      {"a cell in k on level 2", {16, 8, 2}, {}, 2},
      {"one cell in every direction", {4, 4, 4}, {}, 3},
      {"capped at six", {128, 128, 128}, {}, 6},
      {"two across a connection", {4, 8, 8}, {test::makePatch(BC_CONNECT, 2, 1, 8, 1, 8)}, 2},
      {"one across a connection", {2, 8, 8}, {test::makePatch(BC_PERIODIC, 1, 1, 8, 1, 8)}, 1},
      {"a connection along the thin direction", {8, 8, 2}, {test::makePatch(BC_CONNECT, 1, 1, 8, 1, 2)}, 2},
      {"a patch of one cell at an odd index", {8, 8, 8}, {test::makePatch(BC_FARF, 3, 1, 8, 5, 5)}, 1},
      {"a patch of one cell at an even index", {8, 8, 8}, {test::makePatch(BC_FARF, 3, 1, 8, 6, 6)}, 2},
      {"patches of two cells from an odd index", {8, 8, 8}, {test::makePatch(BC_FARF, 3, 1, 8, 5, 6)}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Region reg = test::makeRegion(c.cells[0], c.cells[1], c.cells[2], 0);
    test::addFacePatches(reg, BC_SLIPW);
    for (const Patch& p : c.patches) test::addPatch(reg, 1, p);
    EXPECT_EQ(gridLevelsOfRegion(reg), c.levels);
  }
}

// Region of 10 x 4 x 4 cells cut in i at 5: the patches of its side faces are
// cut with it, those outside a half dropped in that half, in their order; the
// cut faces become one connection each where their first patch stood.
TEST(SplitRegion, SidePatchesAreCutAndTheCutFacesConnected) {
  const std::vector<Patch> patches = {
      test::makePatch(BC_SLIPW, 3, 1, 4, 1, 10),   // A: the whole face
      test::makePatch(BC_NOSLIP, 3, 1, 4, 7, 10),  // upper half only
      test::makePatch(BC_FARF, 3, 1, 4, 1, 5),     // lower half only
      test::makePatch(BC_SLIPW, 1, 1, 4, 1, 4),    // low face
      test::makePatch(BC_NOSLIP, 2, 1, 4, 1, 2),   // high face, two patches
      test::makePatch(BC_SYMMETRY, 5, 3, 8, 1, 4), // first range along the cut
      test::makePatch(BC_FARF, 2, 1, 4, 3, 4),
  };
  Global g = test::makeGlobal({nodeRegion(10, 4, 4, patches)});
  splitRegion(g, 1);

  struct Expected {
    int bcType, face, beg1, end1, beg2, end2, srcRegion, srcFace;
  };
  const std::vector<Expected> lower = {
      {BC_SLIPW, 3, 1, 4, 1, 5, NOT_CONNECTED, NOT_CONNECTED}, {BC_FARF, 3, 1, 4, 1, 5, NOT_CONNECTED, NOT_CONNECTED},
      {BC_SLIPW, 1, 1, 4, 1, 4, NOT_CONNECTED, NOT_CONNECTED}, {BC_CONNECT, 2, 1, 4, 1, 4, 2, 1},
      {BC_SYMMETRY, 5, 3, 5, 1, 4, NOT_CONNECTED, NOT_CONNECTED}};
  const std::vector<Expected> upper = {
      {BC_SLIPW, 3, 1, 4, 1, 5, NOT_CONNECTED, NOT_CONNECTED},  {BC_NOSLIP, 3, 1, 4, 2, 5, NOT_CONNECTED, NOT_CONNECTED},
      {BC_CONNECT, 1, 1, 4, 1, 4, 1, 2},                        {BC_NOSLIP, 2, 1, 4, 1, 2, NOT_CONNECTED, NOT_CONNECTED},
      {BC_SYMMETRY, 5, 1, 3, 1, 4, NOT_CONNECTED, NOT_CONNECTED}, {BC_FARF, 2, 1, 4, 3, 4, NOT_CONNECTED, NOT_CONNECTED}};
  for (int r : {1, 2}) {
    const std::vector<Expected>& want = r == 1 ? lower : upper;
    const Region& reg = regionOf(g, r);
    ASSERT_EQ(reg.nPatches, static_cast<int>(want.size())) << "region " << r;
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& got = patchOf(levelOf(reg, 1), p);
      const Expected& e = want[static_cast<std::size_t>(p - 1)];
      EXPECT_EQ((std::array<int, 8>{got.bcType, got.face, got.beg1, got.end1, got.beg2, got.end2, got.srcRegion,
                                    got.srcFace}),
                (std::array<int, 8>{e.bcType, e.face, e.beg1, e.end1, e.beg2, e.end2, e.srcRegion, e.srcFace}))
          << "region " << r << ", patch " << p;
      if (got.bcType == BC_CONNECT) {
        EXPECT_EQ(got.aligned, 1);
        EXPECT_EQ((std::array<int, 4>{got.srcBeg1, got.srcEnd1, got.srcBeg2, got.srcEnd2}),
                  (std::array<int, 4>{1, 4, 1, 4}));
      }
    }
  }
}

// ---- Every dummy cell of a split case against the uncut case ------------------------

// A case as vnsplit reads it: topology and grid, no dummy layers.
Global readCase(const fs::path& dir, const std::string& name) {
  Global g;
  g.inputDir = dir.string() + "/";
  g.casename = name;
  readRegionTopology(g);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.dumcells = 0;
    test::allocateNodes(reg, 1, levelOf(reg, 1).xyz, 3);
    readGridRegion(g, r);
  }
  return g;
}

// Where a region of the split case lies in the uncut case: its uncut region
// and the shift of its indices there.
struct Origin {
  int region = 0;
  Ijk shift{0, 0, 0};
};

// A place of the uncut case: a cell of a region, or the boundary type of the
// patch that a dummy cell lies behind (region 0).
struct Place {
  int region = 0;
  Ijk cell{0, 0, 0};
  int bcType = 0;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
  if (p.region == 0) return os << "boundary of type " << p.bcType;
  return os << "region " << p.region << " cell (" << p.cell[0] << ", " << p.cell[1] << ", " << p.cell[2] << ")";
}

// The cell whose values the cell c of region r takes in the uncut case: c
// itself inside the region, across the connection it lies behind outside.
Place uncutPlace(const Global& whole, int r, const Ijk& c) {
  const Region& reg = regionOf(whole, r);
  const Ijk n = cellsOf(reg);
  int face = 0;
  for (int a = 0; a < 3; ++a) {
    if (c[a] < 1) face = 2 * a + 1;
    if (c[a] > n[a]) face = 2 * a + 2;
  }
  if (face == 0) return {r, c, 0};
  for (const Patch& p : levelOf(reg, 1).patch) {
    if (p.face != face) continue;
    const Box b = patchCellRange(reg, p, 1);
    int nrm, e1, e2;
    test::faceAxes(face, nrm, e1, e2);
    const int lo[3] = {b.ibeg, b.jbeg, b.kbeg}, hi[3] = {b.iend, b.jend, b.kend};
    if (c[e1] < lo[e1] || c[e1] > hi[e1] || c[e2] < lo[e2] || c[e2] > hi[e2]) continue;
    if (!isConnection(p.bcType)) return {0, {0, 0, 0}, p.bcType};
    Place src{p.srcRegion, {}, 0};
    mapPatchIndex(c[0], c[1], c[2], patchTransformOf(whole, reg, p, 1), src.cell[0], src.cell[1], src.cell[2]);
    return src;
  }
  return {0, {0, 0, 0}, -1};
}

// Splits the case read from dir as vnsplit does until it has `parts` regions
// and checks every region of the result against the uncut case: its nodes
// are the uncut nodes at its place, its patches cover its faces once, and
// every dummy cell in the two layers behind a patch takes its values from
// the cell the uncut case gives that place (for a connection of the uncut
// case or a cut), or lies behind a patch of the same type.
void expectSplitTracksTheUncutCase(const fs::path& dir, const std::string& name, int parts) {
  SCOPED_TRACE(name + " in " + std::to_string(parts) + " regions");
  Global whole = readCase(dir, name);
  findSourcePatches(whole);
  Global g = readCase(dir, name);
  std::vector<Origin> origin;
  for (int r = 1; r <= g.nRegions; ++r) origin.push_back({r, {0, 0, 0}});
  g.regions.reserve(static_cast<std::size_t>(parts));
  while (g.nRegions < parts) {
    const int r = findLargestRegion(g);
    const Ijk before = cellsOf(regionOf(g, r));
    splitRegion(g, r);
    Origin upper = origin[static_cast<std::size_t>(r - 1)];
    const Ijk lower = cellsOf(regionOf(g, r));
    for (int a = 0; a < 3; ++a)
      if (lower[a] != before[a]) upper.shift[a] += lower[a];
    origin.push_back(upper);
  }
  ASSERT_EQ(g.nRegions, parts);

  ASSERT_EQ(test::stopOf([&] { findSourcePatches(g); }), test::Stop{});
  g.nLevels = 1;
  ASSERT_EQ(test::stopOf([&] { checkRegionFaces(g, g.nLevels); }), test::Stop{});

  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Origin& o = origin[static_cast<std::size_t>(r - 1)];
    const Region& uncut = regionOf(whole, o.region);
    const Box nodes = nodeRange(reg, 1);
    int wrongNodes = 0;
    for (int k = nodes.kbeg; k <= nodes.kend; ++k)
      for (int j = nodes.jbeg; j <= nodes.jend; ++j)
        for (int i = nodes.ibeg; i <= nodes.iend; ++i) {
          const double* x = levelOf(reg, 1).xyz.at(test::nodeIndex(reg, 1, i, j, k));
          const double* y = levelOf(uncut, 1).xyz.at(
              test::nodeIndex(uncut, 1, i + o.shift[0], j + o.shift[1], k + o.shift[2]));
          if (x[0] != y[0] || x[1] != y[1] || x[2] != y[2]) ++wrongNodes;
        }
    EXPECT_EQ(wrongNodes, 0) << "region " << r;

    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(reg, 1), p);
      const Box b = patchCellRange(reg, patch, 1);
      const Step in = faceStep(patch);
      PatchTransform t{};
      if (isConnection(patch.bcType)) t = patchTransformOf(g, reg, patch, 1);
      int wrong = 0;
      std::string first;
      for (int layer = 1; layer <= 2; ++layer)
        for (int k = b.kbeg; k <= b.kend; ++k)
          for (int j = b.jbeg; j <= b.jend; ++j)
            for (int i = b.ibeg; i <= b.iend; ++i) {
              const Ijk c{i - layer * in.di, j - layer * in.dj, k - layer * in.dk};
              const Place expected =
                  uncutPlace(whole, o.region, {c[0] + o.shift[0], c[1] + o.shift[1], c[2] + o.shift[2]});
              Place got{0, {0, 0, 0}, patch.bcType};
              if (isConnection(patch.bcType)) {
                Ijk s;
                mapPatchIndex(c[0], c[1], c[2], t, s[0], s[1], s[2]);
                const Origin& so = origin[static_cast<std::size_t>(patch.srcRegion - 1)];
                got = {so.region, {s[0] + so.shift[0], s[1] + so.shift[1], s[2] + so.shift[2]}, 0};
                if (!test::isInterior(levelOf(regionOf(g, patch.srcRegion), 1), s[0], s[1], s[2])) got.bcType = -2;
              }
              if (!(got == expected) && wrong++ == 0) {
                std::ostringstream os;
                os << "layer " << layer << " behind (" << i << ", " << j << ", " << k << "): " << got
                   << " instead of " << expected;
                first = os.str();
              }
            }
      EXPECT_EQ(wrong, 0) << "region " << r << ", patch " << p << " (type " << patch.bcType << ", face "
                          << patch.face << "), first " << first;
    }
  }
}

// Region 2 stands on region 1's j-max face over the cells i 5..12, turned so
// that its i runs backwards along region 1's i. When region 1 is cut at i = 8,
// the connection of region 2 becomes two: the part over its i 1..4 faces
// region 1's cells 12..9, now the new region 3's 4..1, and comes first; the
// part over i 5..8 keeps facing region 1's cells 8..5.
TEST(SplitRegion, ConnectionAcrossTheCutBecomesTwoInTheOrderOfItsCells) {
  test::TempDir dir;
  test::writeTopologyAndGrid(dir.path, "side", test::sideFaceCase(0.1), 1);
  Global g = readCase(dir.path, "side");
  splitRegion(g, 1);
  const Region& reg = regionOf(g, 2);
  ASSERT_EQ(reg.nPatches, 7);
  const int faces[7] = {1, 2, 3, 3, 4, 5, 6};
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(patchOf(levelOf(reg, 1), p).face, faces[p - 1]) << "patch " << p;
  struct Part {
    int beg2, end2, srcRegion, srcBeg2, srcEnd2;
  };
  const Part parts[2] = {{1, 4, 3, 4, 1}, {5, 8, 1, 8, 5}};
  for (int n = 0; n < 2; ++n) {
    const Patch& p = patchOf(levelOf(reg, 1), 3 + n);
    EXPECT_EQ((std::array<int, 12>{p.bcType, p.beg1, p.end1, p.beg2, p.end2, p.srcRegion, p.srcFace, p.srcBeg1,
                                   p.srcEnd1, p.srcBeg2, p.srcEnd2, p.aligned}),
              (std::array<int, 12>{BC_CONNECT, 1, 8, parts[n].beg2, parts[n].end2, parts[n].srcRegion, 4, 8, 1,
                                   parts[n].srcBeg2, parts[n].srcEnd2, 1}))
        << "part " << n + 1;
  }
}

// A patch that is its own partner, folded about node i 5 of region 1's j-min
// face (cells 1..8 joined to 8..1), a wall beside it over cells 9..12. The
// cut at i = 6 leaves region 1 two parts, in the order of their cells: cells
// 1..2 facing the new region 2's cells 2..1 (the old 8..7), and cells 3..6,
// still their own partner; region 2's cells 1..2 face region 1's 2..1. Every
// part finds its partner.
TEST(SplitRegion, PatchThatIsItsOwnPartnerCutBesideItsFold) {
  test::TempDir dir;
  test::CaseGrid cg = test::singleRegion(test::boxBlock(12, 4, 4), {80, 80, 60, 80, 80, 80});
  cg.patches[0][2] = {30, 3, -1, -4, 1, 8, 1, 3, -1, -4, 8, 1};
  cg.patches[0].insert(cg.patches[0].begin() + 3, test::TopologyPatch{60, 3, 1, 4, 9, 12});
  test::writeTopologyAndGrid(dir.path, "fold", cg, 1);
  Global g = readCase(dir.path, "fold");
  splitRegion(g, 1);
  const auto [code, text] = test::stopOf([&] { findSourcePatches(g); });
  EXPECT_EQ(code, 0) << text;
  struct Part {
    int region, patch, beg2, end2, srcRegion, srcBeg2, srcEnd2;
  };
  const Part parts[] = {{1, 3, 1, 2, 2, 2, 1}, {1, 4, 3, 6, 1, 6, 3}, {2, 3, 1, 2, 1, 2, 1}};
  for (const Part& part : parts) {
    const Patch& p = patchOf(levelOf(regionOf(g, part.region), 1), part.patch);
    EXPECT_EQ((std::array<int, 12>{p.bcType, p.face, p.beg1, p.end1, p.beg2, p.end2, p.srcRegion, p.srcFace,
                                   p.srcBeg1, p.srcEnd1, p.srcBeg2, p.srcEnd2}),
              (std::array<int, 12>{BC_CONNECT, 3, 1, 4, part.beg2, part.end2, part.srcRegion, 3, 1, 4, part.srcBeg2,
                                   part.srcEnd2}))
        << "region " << part.region << ", patch " << part.patch;
  }
}

struct SplitFixture {
  const char* name;
  test::CaseGrid (*make)(double);
  std::vector<int> parts;
};

TEST(SplitRegion, EveryDummyCellOfTheSplitCaseTakesTheCellOfTheUncutCase) {
  const SplitFixture fixtures[] = {
      {"turned", test::turnedPairCase, {3, 4, 7}},
      {"side", test::sideFaceCase, {3, 4, 7}},
      {"periodic", test::periodicCase, {2, 3, 4, 7}},
  };
  for (const SplitFixture& f : fixtures) {
    test::TempDir dir;
    test::writeTopologyAndGrid(dir.path, f.name, f.make(0.1), 1);
    for (int parts : f.parts) expectSplitTracksTheUncutCase(dir.path, f.name, parts);
  }
}

}  // namespace
}  // namespace vorn
