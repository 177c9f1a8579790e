// Every program that reads a topology refuses the same broken connections
// with the same error line, before it writes anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using test::TopologyPatch;

// The distorted box cut into two regions of 6 x 8 x 8 cells along i: region 1's
// patch 2 (face 2) is the connection with region 2's patch 1 (face 1).
struct Broken {
  const char* what;
  std::function<void(test::CaseGrid&)> change;
  const char* line;  // the extra text of the error stop
};

const Broken kBroken[] = {
    {"partner on another face", [](test::CaseGrid& cg) { cg.patches[0][1].srcFace = 2; },
     "Region     1, patch   2, BC type  30"},
    {"source range shorter than the partner's face", [](test::CaseGrid& cg) { cg.patches[0][1].s2 = -7; },
     "Region     1, patch   2, BC type  30"},
    {"source range beyond the partner's face", [](test::CaseGrid& cg) { cg.patches[1][0].s4 = 9; },
     "Region     2, patch   1, BC type  30"},
    // Region 2's patch written over j 8..1: the patch is named with its
    // range, not region 1's patch, whose partner search finds no patch.
    {"own range written backwards",
     [](test::CaseGrid& cg) {
       cg.patches[1][0].r1 = -8;
       cg.patches[1][0].r2 = -1;
     },
     "Region     2, patch   1, BC type  30. File: ./box.rtp: its own range j 8..1 runs backwards; the ranges of a "
     "patch run forwards, only those of its source may run backwards"},
    {"one-sided connection", [](test::CaseGrid& cg) { cg.patches[1][0] = TopologyPatch{80, 1, 1, 8, 1, 8}; },
     "Region     1, patch   2, BC type  30"},
    // A patch may be its own partner only where it folds its face onto
    // itself: mapped onto itself cell for cell, or about a cell of a
    // backward range of odd length, a cell would be its own neighbour.
    {"self-connected",
     [](test::CaseGrid& cg) {
       cg.patches[0][1].src = 1;
       cg.patches[0][1].srcFace = 2;
     },
     "Region     1, patch   2, BC type  30. File: ./box.rtp: the patch is its own partner and maps its cell j,k= 1 1 "
     "onto itself, which cannot be its own neighbour across the face"},
    {"its own partner, folded about a cell",
     [](test::CaseGrid& cg) {
       cg.patches[0][1] = TopologyPatch{30, 2, -1, -7, 1, 8, 1, 2, -7, -1, 1, 8};
       cg.patches[0].insert(cg.patches[0].begin() + 2, TopologyPatch{80, 2, 8, 8, 1, 8});
     },
     "Region     1, patch   2, BC type  30. File: ./box.rtp: the patch is its own partner and maps its cell j,k= 4 1 "
     "onto itself, which cannot be its own neighbour across the face"},
    // Region 2's face 1 points back at region 1's face 1, which is connected
    // with it too: every connection finds a partner, but region 1's face 2
    // is not its partner's source. The error names the topology file, the
    // partner and where the partner's source lies.
    {"partner whose source is another face",
     [](test::CaseGrid& cg) {
       cg.patches[0][0] = TopologyPatch{30, 1, -1, -8, 1, 8, 2, 1, -1, -8, 1, 8};
       cg.patches[1][0].srcFace = 1;
     },
     "Region     1, patch   2, BC type  30. File: ./box.rtp: its partner, region 2 patch 1, has its source in region 1, "
     "face 1, ranges 1..8 and 1..8, not on this patch (face 2, ranges 1..8 and 1..8)"},
    // Both faces of the cut in two patches (j 1..4 and 5..8): region 1's
    // first half is connected with region 2's first half, whose source is
    // region 1's second half, as is that of region 2's second half.
    {"partner whose source is another range",
     [](test::CaseGrid& cg) {
       cg.patches[0][1] = TopologyPatch{30, 2, -1, -4, 1, 8, 2, 1, -1, -4, 1, 8};
       cg.patches[0].insert(cg.patches[0].begin() + 2, TopologyPatch{30, 2, -5, -8, 1, 8, 2, 1, -5, -8, 1, 8});
       cg.patches[1][0] = TopologyPatch{30, 1, -1, -4, 1, 8, 1, 2, -5, -8, 1, 8};
       cg.patches[1].insert(cg.patches[1].begin() + 1, TopologyPatch{30, 1, -5, -8, 1, 8, 1, 2, -5, -8, 1, 8});
     },
     "Region     1, patch   2, BC type  30. File: ./box.rtp: its partner, region 2 patch 1, has its source in region 1, "
     "face 2, ranges 5..8 and 1..8, not on this patch (face 2, ranges 1..4 and 1..8)"},
    // Region 1's face 1 (8 x 8 cells in j, k) periodic with its face 3 (8 x 6
    // in k, i): the ranges of both patches fit each other, their lengths not.
    {"periodic faces of different sizes",
     [](test::CaseGrid& cg) {
       cg.patches[0][0] = TopologyPatch{110, 1, -1, -8, 1, 8, 1, 3, -1, -8, 1, 6};
       cg.patches[0][2] = TopologyPatch{110, 3, -1, -8, 1, 6, 1, 1, -1, -8, 1, 8};
     },
     "Region     1, patch   1, BC type 110"},
};

struct Program {
  const char* name;
  const char* args;
};

const Program kPrograms[] = {
    {"vnsolv", "box 1"}, {"vnprep", "box 1"}, {"vnsplit", "box 2 1 1"}, {"vnpost", "box 1 2 1 0"}};

TEST(ConnectionCheck, EveryProgramRefusesEveryBrokenConnection) {
  for (const Broken& b : kBroken) {
    test::TempDir dir;
    test::BoxOptions o;
    o.parts = 2;
    test::writeBoxCase(dir.path, test::kCentralNumerics, o);
    test::CaseGrid cg = test::cutBlock(o.grid, 2, 1, {80, 80, 80, 80, 80, 80});
    b.change(cg);
    test::writeFile(dir.path / "box.rtp", test::topologyText(cg, 1));
    const test::Files before = test::filesOf(dir.path);
    const std::string stop = test::errorStopOutput(std::string("cannot find matching source patch. ") + b.line);
    for (const Program& p : kPrograms) {
      SCOPED_TRACE(std::string(b.what) + ", " + p.name);
      const RunResult r = test::runProgram(p.name, p.args, dir.path);
      EXPECT_EQ(r.status, 1);
      ASSERT_GE(r.out.size(), stop.size()) << r.out;
      EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
      EXPECT_TRUE(test::filesOf(dir.path) == before) << "files written or changed";
    }
  }
}

}  // namespace
}  // namespace vorn
