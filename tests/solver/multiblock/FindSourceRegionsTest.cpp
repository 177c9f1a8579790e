#include <gtest/gtest.h>

#include <string>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::CutBlock;
using test::Ijk;
using test::cutBlockCase;

struct BoxRef {
  int number;
  bool isEdge;
  Box box;
  const EdgeSource* list;
};

std::vector<BoxRef> boxesOf(const Region& reg, int lev) {
  std::vector<BoxRef> boxes;
  const Level& l = levelOf(reg, lev);
  for (int e = 1; e <= 12; ++e) boxes.push_back({e, true, edgeDummyRange(reg, lev, e), &l.edge[e - 1]});
  for (int c = 1; c <= 8; ++c) boxes.push_back({c, false, cornerDummyRange(reg, lev, c), &l.corner[c - 1]});
  return boxes;
}

// Every edge and corner dummy cell whose position lies inside the uncut block
// must take its values from the block's cell there; all others have no source.
// Returns the number of lists with found 1.
int checkAgainstBlock(const CutBlock& cb, const Global& g) {
  int foundLists = 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      for (const BoxRef& b : boxesOf(reg, lev)) {
        const std::string where = "region " + std::to_string(r) + " level " + std::to_string(lev) +
                                  (b.isEdge ? " edge " : " corner ") + std::to_string(b.number);
        std::vector<SourceCell> expected;
        bool anySource = false;
        for (int k = b.box.kbeg; k <= b.box.kend; ++k)
          for (int j = b.box.jbeg; j <= b.box.jend; ++j)
            for (int i = b.box.ibeg; i <= b.box.iend; ++i) {
              const Ijk block = cb.toBlock(r, lev, {i, j, k});
              const int s = cb.owner(lev, block);
              SourceCell cell;
              if (s > 0) {
                const Ijk c = cb.toLocal(s, lev, block);
                cell.srcRegion = s;
                cell.srcCell = linearIndex(c[0], c[1], c[2], cellStrides(regionOf(g, s), lev));
                anySource = true;
              }
              expected.push_back(cell);
            }
        EXPECT_EQ(b.list->found, anySource ? 1 : 0) << where;
        if (!anySource) {
          EXPECT_TRUE(b.list->src.empty()) << where;
          continue;
        }
        ++foundLists;
        EXPECT_EQ(b.list->src.size(), expected.size()) << where;
        if (b.list->src.size() != expected.size()) continue;
        for (std::size_t n = 0; n < expected.size(); ++n) {
          const SourceCell& got = b.list->src[n];
          EXPECT_EQ(got.srcRegion, expected[n].srcRegion) << where << " entry " << n + 1;
          EXPECT_EQ(got.srcCell, expected[n].srcCell) << where << " entry " << n + 1;
          EXPECT_EQ(got.rotate, 0) << where;
          EXPECT_EQ(got.angle, 0.0) << where;
        }
      }
    }
  }
  return foundLists;
}

TEST(FindSourceRegions, CutBlocksTakeEdgeCellsFromTheBlockCellAtTheirPosition) {
  struct Case {
    const char* what;
    CutBlock block;
    int foundLists;  // over all regions and levels
  };
  // Cut in two, every edge dummy cell lies outside the block: the search only
  // crosses connections. Cut in four, the one edge where a region's two cut
  // faces meet takes the interior cells of the diagonal region, two steps away.
  const Case cases[] = {
      {"cut along i", test::cutAlongI(2), 0},
      {"cut along k, turned", test::cutAlongKTurned(2), 0},
      {"cut in four", test::cutIntoFour(2, false), 8},
      {"cut in four, one turned", test::cutIntoFour(2, true), 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global g = cutBlockCase(c.block);
    findSourceRegions(g);
    EXPECT_EQ(checkAgainstBlock(c.block, g), c.foundLists);
  }
}

// Connections of type 40 and 50 are paired, but the search never crosses them.
TEST(FindSourceRegions, Types40And50LeadNowhere) {
  for (int type : {BC_CONNECT40, BC_CONNECT50}) {
    Global g = cutBlockCase(test::cutIntoFour(1, false));
    for (Region& reg : g.regions)
      for (Patch& p : reg.level[0].patch)
        if (p.bcType == BC_CONNECT) p.bcType = type;
    findSourcePatches(g);
    findSourceRegions(g);
    for (const Region& reg : g.regions)
      for (const BoxRef& b : boxesOf(reg, 1)) EXPECT_EQ(b.list->found, 0) << type;
  }
}

TEST(FindSourceRegions, SingleRegionHasNoSources) {
  const CutBlock cb = test::wholeBlock(4, 6, 4, 2);
  Global g = cutBlockCase(cb);
  findSourceRegions(g);
  EXPECT_EQ(checkAgainstBlock(cb, g), 0);
}

// One region periodic with itself in i and in j, each pair of type 110 or
// 120: an edge cell along k crosses the face-1 or face-2 patch first (patch
// order), then the face-3 or face-4 patch, and ends in the cell at the other
// side of the block. Rotations met on the way add up.
TEST(FindSourceRegions, RotationsAlongThePathAddUp) {
  struct Case {
    int iType, jType;
    int rotate;
    double angle[4];  // edges 1, 3, 5, 7
  };
  const double a = 0.5, b = 0.25;  // angles of the patches on faces 1 and 3; faces 2 and 4 turn back
  const Case cases[] = {
      {BC_ROTPERIODIC, BC_ROTPERIODIC, 1, {a + b, a - b, -a + b, -a - b}},
      {BC_PERIODIC, BC_ROTPERIODIC, 1, {b, -b, b, -b}},
      {BC_ROTPERIODIC, BC_PERIODIC, 1, {a, a, -a, -a}},
      {BC_PERIODIC, BC_PERIODIC, 0, {0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.iType) + "/" + std::to_string(c.jType));
    Global g = cutBlockCase(test::wholeBlock(4, 6, 5));
    Region& reg = regionOf(g, 1);
    for (int f = 1; f <= 4; ++f) {
      Patch& p = patchOf(levelOf(reg, 1), f);
      p.bcType = f <= 2 ? c.iType : c.jType;
      p.srcRegion = 1;
      p.srcFace = f % 2 == 1 ? f + 1 : f - 1;
      p.srcBeg1 = p.beg1;
      p.srcEnd1 = p.end1;
      p.srcBeg2 = p.beg2;
      p.srcEnd2 = p.end2;
      p.aligned = 1;
      if (p.bcType == BC_ROTPERIODIC) p.angle = (f <= 2 ? a : b) * (f % 2 == 1 ? 1.0 : -1.0);
    }
    findSourcePatches(g);
    findSourceRegions(g);

    const Level& l = levelOf(reg, 1);
    const Strides s = cellStrides(reg, 1);
    const int edges[4] = {1, 3, 5, 7};
    for (int n = 0; n < 4; ++n) {
      const EdgeSource& list = l.edge[edges[n] - 1];
      ASSERT_EQ(list.found, 1) << "edge " << edges[n];
      const Box box = edgeDummyRange(reg, 1, edges[n]);
      std::size_t entry = 0;
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i, ++entry) {
            const SourceCell& got = list.src[entry];
            const int wi = i < 1 ? i + 4 : i - 4, wj = j < 1 ? j + 6 : j - 6;
            EXPECT_EQ(got.srcRegion, 1);
            EXPECT_EQ(got.srcCell, linearIndex(wi, wj, k, s)) << "edge " << edges[n] << " " << i << "," << j;
            EXPECT_EQ(got.rotate, c.rotate) << "edge " << edges[n];
            EXPECT_EQ(got.angle, c.angle[n]) << "edge " << edges[n];
          }
    }
    for (int e : {2, 4, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(l.edge[e - 1].found, 0) << "edge " << e;
    for (int cn = 1; cn <= 8; ++cn) EXPECT_EQ(l.corner[cn - 1].found, 0) << "corner " << cn;
  }
}

}  // namespace
}  // namespace vorn
