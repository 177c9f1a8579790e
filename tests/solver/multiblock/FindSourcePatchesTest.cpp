/*
 * Tests how findSourcePatches fills in srcPatch, the number of the partner patch, from the source
 * region, face and ranges a patch already carries. Each test builds a small case in memory with
 * cutBlockCase, edits its level 1 patches through references, runs the search once and reads the
 * result back from the same Global. The first three tests check pairings that succeed; the last
 * checks the error code and exact text when the search stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::CutBlock;
using test::cutBlockCase;
using test::stopOf;

TEST(FindSourcePatches, PairsTheCutFacesOfEveryCase) {
  for (const CutBlock& cb : {test::cutAlongI(1), test::cutAlongKTurned(1), test::cutIntoFour(1, false),
                             test::cutIntoFour(1, true)}) {
    // The case builder already pairs the patches, so this untouched copy serves as the answer for
    // the one cleared below.
    Global expected = cutBlockCase(cb);
    Global g = cutBlockCase(cb);
    for (Region& reg : g.regions)
      for (Patch& p : reg.level[0].patch) p.srcPatch = NOT_CONNECTED;
    findSourcePatches(g);
    for (int r = 1; r <= g.nRegions; ++r)
      for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(patchOf(levelOf(regionOf(g, r), 1), p).srcPatch,
                  patchOf(levelOf(regionOf(expected, r), 1), p).srcPatch)
            << "region " << r << " patch " << p;
  }
}

TEST(FindSourcePatches, TurnedCutPairsAcrossABackwardRange) {
  Global g = cutBlockCase(test::cutAlongKTurned(1));
  const Patch& p = patchOf(levelOf(regionOf(g, 1), 1), 6);
  // These two asserts guard the premise: unless the case is turned and its second source range
  // runs backwards, the pairing below would prove nothing about such ranges.
  ASSERT_EQ(p.aligned, 0);
  ASSERT_GT(p.srcBeg2, p.srcEnd2);
  findSourcePatches(g);
  EXPECT_EQ(p.srcPatch, 5);
}

// One region periodic in i with itself: its face-1 patch pairs with the last
// patch that fits (a duplicate of the face-2 patch), never with itself.
TEST(FindSourcePatches, LastFittingPatchWinsAndNeverItself) {
  Global g = cutBlockCase(test::wholeBlock(4, 6, 4));
  Region& reg = regionOf(g, 1);
  Level& lev = levelOf(reg, 1);
  for (int f : {1, 2}) {
    Patch& p = patchOf(lev, f);
    p.bcType = BC_PERIODIC;
    p.srcRegion = 1;
    p.srcFace = f == 1 ? 2 : 1;
    p.srcBeg1 = p.beg1;
    p.srcEnd1 = p.end1;
    p.srcBeg2 = p.beg2;
    p.srcEnd2 = p.end2;
    p.aligned = 1;
  }
  // The copy still names face 1 as its source, so patches 2 and 7 both fit patch 1. The later one
  // wins there, while 2 and 7 each lead back to 1.
  lev.patch.push_back(patchOf(lev, 2));
  // The count is kept apart from the vector and must grow with it: six faces plus the copy make 7.
  reg.nPatches = 7;
  findSourcePatches(g);
  EXPECT_EQ(patchOf(lev, 1).srcPatch, 7);
  EXPECT_EQ(patchOf(lev, 2).srcPatch, 1);
  EXPECT_EQ(patchOf(lev, 7).srcPatch, 1);
}

TEST(FindSourcePatches, StopsWhenNoPatchMatches) {
  struct Case {
    const char* what;
    CutBlock block;
    std::function<void(Global&)> change;
    const char* text;
  };
  // The explicit Patch& return type makes the edits reach the case itself; a deduced type would
  // return a copy.
  auto patch = [](Global& g, int r, int p) -> Patch& { return patchOf(levelOf(regionOf(g, r), 1), p); };
  const Case cases[] = {
      {"source ranges fit no patch", test::cutAlongI(1), [&](Global& g) { patch(g, 1, 2).srcEnd1 = 7; },
       "Region     1, patch   2, BC type  30"},
      {"partner of another type", test::cutAlongI(1), [&](Global& g) { patch(g, 1, 2).bcType = BC_PERIODIC; },
       "Region     1, patch   2, BC type 110"},
      {"source region without patches", test::cutAlongI(1),
       [&](Global& g) {
         // Count and vector are emptied together so that they still agree.
         regionOf(g, 2).nPatches = 0;
         levelOf(regionOf(g, 2), 1).patch.clear();
       },
       "Region     1, patch   2, BC type  30"},
      {"shorter than its source (aligned)", test::cutAlongI(1), [&](Global& g) { patch(g, 1, 2).end1 = 7; },
       "Region     1, patch   2, BC type  30"},
      {"shorter than its source (not aligned)", test::cutAlongKTurned(1),
       [&](Global& g) { patch(g, 1, 6).end2 = 11; }, "Region     1, patch   6, BC type  30"},
      {"own range backwards (its partner's source finds no patch)", test::cutAlongI(1),
       [&](Global& g) { std::swap(patch(g, 1, 2).beg1, patch(g, 1, 2).end1); },
       "Region     1, patch   2, BC type  30. File: ./.rtp: its own range j 8..1 runs backwards; the ranges of a patch "
       "run forwards, only those of its source may run backwards"},
      {"only fit is itself, each cell facing itself", test::cutAlongI(1),
       [&](Global& g) {
         // Patch 2 now names its own region and face with its source ranges unchanged, so cell 1 1
         // maps onto cell 1 1.
         Patch& p = patch(g, 1, 2);
         p.srcRegion = 1;
         p.srcFace = 2;
       },
       "Region     1, patch   2, BC type  30. File: ./.rtp: the patch is its own partner and maps its cell j,k= 1 1 "
       "onto itself, which cannot be its own neighbour across the face"},
  };
  // Every case starts from a freshly built Global, so one fault cannot carry over into the next.
  for (const Case& c : cases) {
    Global g = cutBlockCase(c.block);
    c.change(g);
    auto [code, text] = stopOf([&] { findSourcePatches(g); });
    EXPECT_EQ(code, ERR_NO_MATCHING_SOURCE_PATCH) << c.what;
    EXPECT_EQ(text, std::string("cannot find matching source patch. ") + c.text) << c.what;
  }
}

}  // namespace
}  // namespace vorn
