/*
 * Feeds short topology texts to the reader and checks the regions, levels and patches it fills in,
 * or the stop it ends in. Topology does the setup: its constructor writes the text and reads it at
 * once, so a reading error strikes while the object is being built. Texts that end the program are
 * therefore read in a child process. Patch ranges are judged not by the reading but by a later
 * check on the same Global, which one test calls directly and another reaches by running the
 * programs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "Global.h"
#include "ModError.h"
#include "Routines.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Reads the topology text as case "t" at verbosity 0.
struct Topology {
  test::TempDir dir;
  Global g;
  explicit Topology(const std::string& text) {
    test::writeFile(dir.path / "t.rtp", text);
    g.inputDir = dir.path.string() + "/";
    g.casename = "t";
    readRegionTopology(g);
  }
};

const char* kWall = " 70 1 1 4 1 4 0 0 0 0 0 0\n";

TEST(ReadRegionTopology, LevelCountIsClampedAbsoluteValue) {
  // A sign is dropped, 0 is raised to 1 and 9 lowered to 6; the last case has a comma instead of a
  // blank between the counts.
  const struct {
    const char* counts;
    int levels;
  } cases[] = {{"2 -3", 3}, {"2 0", 1}, {"2 9", 6}, {"2,2", 2}};
  for (const auto& c : cases) {
    std::string text = std::string("title\ntitle\n") + c.counts + "\n";
    for (int r = 1; r <= 2; ++r) text += std::to_string(r) + "\n1 4 4 4\n" + kWall;
    Topology t(text);
    EXPECT_EQ(t.g.nRegions, 2) << c.counts;
    EXPECT_EQ(t.g.nLevels, c.levels) << c.counts;
    for (const Region& reg : t.g.regions) EXPECT_EQ(reg.level.size(), static_cast<std::size_t>(c.levels));
  }
}

// Region and patch counts that the rest of the file cannot hold end as a short
// file (error 22) before anything is allocated for them: under a memory limit
// that the records of the claimed counts would exceed.
TEST(ReadRegionTopology, CountsBeyondTheFileStopBeforeAllocating) {
  // The first text claims 2000000000 regions, the second 100000000 patches, and each holds one. At
  // 48 bytes for just twelve ints, that many patches would take 4.8 billion bytes.
  for (const char* text : {"a\nb\n2000000000 1\n1\n1 4 4 4\n", "a\nb\n1 1\n1\n100000000 4 4 4\n 70 1 1 4 1 4 0 0 0 0 0 0\n"}) {
    const test::RunResult r = test::runInChild([&] {
      // Set in the child, so that the test program keeps its own memory, and before the read that
      // it is to restrain.
      test::limitMemory(1LL << 30);
      Topology t(text);
    });
    EXPECT_EQ(r.status, EXIT_ERROR_STOP) << text;
    EXPECT_NE(r.out.find("ERROR (proc. 00000) - cannot read from file. File: "), std::string::npos) << r.out;
  }
}

// A patch whose range runs past its face is error 35 of the range check that
// follows the reading of the topology.
TEST(ReadRegionTopology, PatchRangeOutsideItsFaceStops) {
  // A 4 x 5 x 6 region: on face 3 the in-face pair (k, i) reaches 6 and 4.
  const char* patches[] = {" 60 3 1 6 1 5 0 0 0 0 0 0\n", " 60 1 1 5 1 7 0 0 0 0 0 0\n", " 60 5 0 4 1 5 0 0 0 0 0 0\n"};
  // Each patch has one index outside: 5 beyond the 4 cells in i, 7 beyond the 6 in k, and 0 below
  // the first cell.
  for (const char* p : patches) {
    Topology t(std::string("a\nb\n1 1\n1\n1 4 5 6\n") + p);
    EXPECT_EQ(test::stopOf([&] { checkPatchRanges(t.g, 1); }),
              (test::Stop{ERR_PATCH_OUTSIDE_REGION, "patch indices outside of region`s dimensions. Region     1, level 1, "
                                                    "patch   1, BC type  60"}))
        << p;
  }
}

// Every program that reads a topology stops on a patch whose range runs past
// its face, with the solver's error line and without writing a file: the
// farfield patch of face 3 of the box moved to face 1, where its second range
// (1..12) runs past the 8 cells in k.
TEST(ReadRegionTopology, EveryProgramStopsOnAPatchOutsideItsFace) {
  const struct {
    const char* program;
    const char* args;
  } runs[] = {{"vnsolv", "box 0"}, {"vnprep", "box 1"}, {"vnsplit", "box 2 1 1"}, {"vnsplit", "box 0 1 1"},
              {"vnpost", "box 2 2 1 0 surf.ctl"}, {"vnpost", "box 1 1 1 0"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.program) + " " + run.args);
    test::TempDir dir;
    test::BoxOptions o;
    test::writeBoxCase(dir.path, test::kCentralNumerics, o);
    test::CaseGrid cg = test::cutBlock(o.grid, 1, 1, {80, 80, 80, 80, 80, 80});
    cg.patches[0][2].face = 1;
    test::writeFile(dir.path / "box.rtp", test::topologyText(cg, 1));
    // Only the first vnpost run names this file, but it is written for all runs, before the
    // directory is listed.
    test::writeFile(dir.path / "surf.ctl", "# SURFACE\nREGION 1 1\nPATCH 1 6\n#\n");
    std::vector<fs::path> before;
    for (const auto& e : fs::directory_iterator(dir.path)) before.push_back(e.path());
    const test::RunResult r = test::runProgram(run.program, run.args, dir.path);
    EXPECT_EQ(r.status, EXIT_ERROR_STOP);
    const std::string stop = test::errorStopOutput(
        "patch indices outside of region`s dimensions. Region     1, level 1, patch   3, BC type  80");
    // A shorter output would make the unsigned difference below wrap round and substr throw.
    ASSERT_GE(r.out.size(), stop.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
    std::vector<fs::path> after;
    for (const auto& e : fs::directory_iterator(dir.path)) after.push_back(e.path());
    EXPECT_EQ(after.size(), before.size());
  }
}

TEST(ReadRegionTopology, RegionNumberSelectsTheRecord) {
  const std::string r1 = "1\n1 4 5 6\n 70 1 1 5 1 6 0 0 0 0 0 0\n";
  const std::string r2 = "2\n2 7 8 9\n 60 3 1 9 1 7 0 0 0 0 0 0\n 80 4 1 9 1 7 0 0 0 0 0 0\n";
  Topology inOrder("a\nb\n2 1\n" + r1 + r2);
  // Region 2 comes first here. If records were stored by position, region 1 would get 7 cells in i
  // instead of 4 and two patches instead of one.
  Topology reversed("a\nb\n2 1\n" + r2 + r1);
  for (const Global* g : {&inOrder.g, &reversed.g}) {
    const Region& a = regionOf(*g, 1);
    const Region& b = regionOf(*g, 2);
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(a.nPatches, 1);
    EXPECT_EQ(b.nPatches, 2);
    EXPECT_EQ(levelOf(a, 1).icells, 4);
    EXPECT_EQ(levelOf(b, 1).kcells, 9);
    EXPECT_EQ(patchOf(levelOf(b, 1), 2).bcType, BC_FARF);
    EXPECT_EQ(a.active, 1);
    EXPECT_EQ(b.active, 1);
  }
}

TEST(ReadRegionTopology, FreeFormatPatchesAndAngles) {
  // The wall record breaks off after four numbers and goes on in the next line until it has
  // twelve; the text behind them is skipped. The angle is a line of its own after the patch it
  // belongs to.
  Topology t(
      "t\nt\n1 1\n1\n3 8 4 8\n"
      " 70 1 1 4\n 1 8 3 4 5 6 7 8 ignored text\n"
      "120,5,-1,-8,1,4,1,6,-1,-8,1,4\n0.7853981633974483\n"
      " 60 6 1 8 1 4 0 0 0 0 0 0 trailing\n");
  const Level& lev = levelOf(regionOf(t.g, 1), 1);
  const Patch& wall = patchOf(lev, 1);
  EXPECT_EQ(wall.bcType, BC_NOSLIP);
  EXPECT_EQ(wall.beg1, 1);
  EXPECT_EQ(wall.end2, 8);
  // The text gives 3 to 8 in the source places, yet a wall is no connection and they are dropped.
  EXPECT_EQ(wall.srcRegion, NOT_CONNECTED);
  EXPECT_EQ(wall.srcPatch, NOT_CONNECTED);
  EXPECT_EQ(wall.srcFace, NOT_CONNECTED);
  EXPECT_EQ(wall.srcBeg1, NOT_CONNECTED);
  EXPECT_EQ(wall.srcEnd2, NOT_CONNECTED);
  EXPECT_EQ(wall.aligned, 1);
  EXPECT_EQ(wall.angle, 0.0);
  const Patch& rot = patchOf(lev, 2);
  EXPECT_EQ(rot.bcType, BC_ROTPERIODIC);
  EXPECT_EQ(rot.angle, 0.7853981633974483);
  EXPECT_EQ(patchOf(lev, 3).face, 6);
}

TEST(ReadRegionTopology, ConnectionMarksAndRanges) {
  // A minus on either end of a pair marks it, and the ranges keep their order without the sign.
  // The patch is aligned when both sides mark the same pair: 1 8 -1 4 against 8 1 4 -1 marks the
  // second twice, giving 1, while 1 -8 1 4 against 8 1 -4 -1 marks first and second, giving 0.
  const struct {
    const char* patch;
    int aligned;
    int srcBeg1, srcEnd1, srcBeg2, srcEnd2;
  } cases[] = {
      // The patch marks its first pair, the source its second.
      {"30 1 -1 -8 1 4 2 2 1 8 -1 -4", 0, 1, 8, 1, 4},
      {"30 1 -1 -8 1 4 2 2 -1 -8 1 4", 1, 1, 8, 1, 4},
      {"30 1 1 8 -1 4 2 2 8 1 4 -1", 1, 8, 1, 4, 1},
      {"110 1 1 -8 1 4 2 2 8 1 -4 -1", 0, 8, 1, 4, 1},
  };
  for (const auto& c : cases) {
    Topology t(std::string("t\nt\n2 1\n1\n1 8 8 4\n") + c.patch + "\n2\n0 8 8 4\n");
    const Patch& p = patchOf(levelOf(regionOf(t.g, 1), 1), 1);
    EXPECT_EQ(p.aligned, c.aligned) << c.patch;
    EXPECT_EQ(p.beg1, 1) << c.patch;
    EXPECT_EQ(p.end1, 8) << c.patch;
    EXPECT_EQ(p.beg2, 1) << c.patch;
    EXPECT_EQ(p.end2, 4) << c.patch;
    EXPECT_EQ(p.srcRegion, 2) << c.patch;
    EXPECT_EQ(p.srcFace, 2) << c.patch;
    EXPECT_EQ(p.srcBeg1, c.srcBeg1) << c.patch;
    EXPECT_EQ(p.srcEnd1, c.srcEnd1) << c.patch;
    EXPECT_EQ(p.srcBeg2, c.srcBeg2) << c.patch;
    EXPECT_EQ(p.srcEnd2, c.srcEnd2) << c.patch;
  }
}

TEST(ReadRegionTopology, BoundaryDataDefaultsByType) {
  const int types[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130};
  std::string text = "t\nt\n2 1\n2\n0 4 4 4\n1\n13 4 4 4\n";
  for (int t : types) {
    const bool conn = isConnection(t);
    text += std::to_string(t) + (conn ? " 1 -1 -4 1 4 2 1 -1 -4 1 4\n" : " 1 1 4 1 4 0 0 0 0 0 0\n");
    // Without this line the reader would take the start of the next patch as the angle.
    if (t == 120) text += "0.5\n";
  }
  Topology top(text);
  const Level& lev = levelOf(regionOf(top.g, 1), 1);
  for (int p = 1; p <= 13; ++p) {
    const Patch& pa = patchOf(lev, p);
    const int t = pa.bcType;
    const bool fromBcFile = t == 10 || t == 20 || t == 60 || t == 70 || t == 80 || t == 90;
    // Types 20, 60 and 70 are in the set above but not here, so they start with bcDefined 0 and
    // turbBcDefined 1.
    const bool turbValues = t == 10 || t == 80 || t == 90;
    EXPECT_EQ(pa.bcDefined, fromBcFile ? 0 : 1) << t;
    EXPECT_EQ(pa.turbBcDefined, turbValues ? 0 : 1) << t;
    EXPECT_EQ(pa.maxChange, 1.0) << t;
    EXPECT_EQ(pa.nBcVar, 0) << t;
    EXPECT_EQ(pa.distrib, 0) << t;
    EXPECT_EQ(pa.angle, t == 120 ? 0.5 : 0.0) << t;
  }
  const Region& reg = regionOf(top.g, 2);
  EXPECT_EQ(reg.nPatches, 0);
  // The Spalart-Allmaras constants are set even for a region without patches; sigma is the double
  // nearest to 2/3.
  EXPECT_EQ(reg.cb1, 0.1355);
  EXPECT_EQ(reg.sigma, 0.6666666666666666);
  EXPECT_EQ(reg.ct4, 0.5);
}

}  // namespace
}  // namespace vorn
