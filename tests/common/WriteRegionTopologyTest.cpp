// The topology writer: its lines, and every value it writes read back by the
// topology reader, also values too wide for their columns.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseInput.h"
#include "TestUtil.h"

namespace vorn {
namespace {

// Both arrays hold beg1, end1, beg2, end2 in that order. A source range may run backwards, as {1,
// 2, 8, 1} does, and it is stored as given.
Patch connection(int bcType, int face, std::array<int, 4> range, int srcRegion, int srcFace, std::array<int, 4> src,
                 int aligned, double angle = 0.0) {
  Patch p = test::makePatch(bcType, face, range[0], range[1], range[2], range[3]);
  p.srcRegion = srcRegion;
  p.srcFace = srcFace;
  p.srcBeg1 = src[0];
  p.srcEnd1 = src[1];
  p.srcBeg2 = src[2];
  p.srcEnd2 = src[3];
  p.aligned = aligned;
  p.angle = angle;
  return p;
}

// Region 1 with a connection written aligned and not, a wall and a
// rotational-periodic patch; region 2 with a cell count, own ranges and
// source ranges that fill or overflow their columns.
Global topologyCase() {
  Region a = test::makeRegion(10, 8, 6, 0);
  test::addPatch(a, 1, connection(BC_CONNECT, 1, {1, 8, 1, 4}, 2, 2, {1, 8, 1, 4}, 1));
  test::addPatch(a, 1, connection(BC_CONNECT, 1, {1, 8, 5, 6}, 2, 2, {1, 2, 8, 1}, 0));
  test::addPatch(a, 1, test::makePatch(BC_NOSLIP, 5, 1, 10, 1, 6));
  test::addPatch(a, 1, connection(BC_ROTPERIODIC, 3, {1, 6, 1, 10}, 1, 4, {1, 6, 1, 10}, 1, 0.7853981633974483));
  Region b = test::makeRegion(123456, 8, 4, 0);
  // The minus marks take a column too: -10000 fills its six and -123456 needs seven, while -1200
  // and -1000 fill the five of a source index. The expected line still has a blank before each,
  // without which the reader would see two numbers as one.
  test::addPatch(b, 1, connection(BC_PERIODIC, 5, {10000, 123456, 1, 8}, 2, 6, {1200, 1000, 1, 8}, 1));
  test::addPatch(b, 1, connection(BC_CONNECT, 3, {1, 4, 99999, 100000}, 1, 1, {1, 4, 1, 2}, 0));
  Global g = test::makeGlobal({a, b});
  g.nLevels = 3;
  g.casename = "box_split";
  return g;
}

// Pins the exact text. A connection has minus signs on its first own pair, and on its first source
// pair when aligned or its second when not: {1, 2, 8, 1} with aligned 0 becomes 1 2 -8 -1. The
// wall gets six zeros for its source, and just the rotational-periodic patch is followed by an
// angle line.
TEST(WriteRegionTopology, WritesTheLinesTheReaderTakes) {
  test::TempDir dir;
  Global g = topologyCase();
  g.outputDir = dir.path.string() + "/";
  writeRegionTopology(g);
  EXPECT_EQ(test::readFile(dir.path / "box_split.rtp"),
            "# topology for: box_split\n"
            "#\n"
            "   2 3\n"
            "   1\n"
            "  4   10    8    6\n"
            " 30 1    -1    -8     1     4    2 2   -1   -8    1    4\n"
            " 30 1    -1    -8     5     6    2 2    1    2   -8   -1\n"
            " 70 5     1    10     1     6 0 0 0 0 0 0\n"
            "120 3    -1    -6     1    10    1 4   -1   -6    1   10\n"
            " 7.8539816339744828e-01\n"
            "   2\n"
            "  2 123456    8    4\n"
            "110 5 -10000 -123456     1     8    2 6 -1200 -1000    1    8\n"
            " 30 3    -1    -4 99999 100000    1 1    1    4   -1   -2\n");
}

TEST(WriteRegionTopology, EveryValueReadsBack) {
  test::TempDir dir;
  Global written = topologyCase();
  written.outputDir = dir.path.string() + "/";
  writeRegionTopology(written);
  // Starts from a fresh record, so a value that the reader fails to set cannot pass as one copied
  // from the written case.
  Global read;
  read.inputDir = written.outputDir;
  read.casename = "box_split";
  readRegionTopology(read);

  ASSERT_EQ(read.nRegions, 2);
  EXPECT_EQ(read.nLevels, 3);
  for (int r = 1; r <= 2; ++r) {
    const Level& w = levelOf(regionOf(written, r), 1);
    const Level& l = levelOf(regionOf(read, r), 1);
    EXPECT_EQ((std::array<int, 4>{regionOf(read, r).nPatches, l.icells, l.jcells, l.kcells}),
              (std::array<int, 4>{regionOf(written, r).nPatches, w.icells, w.jcells, w.kcells}));
    for (int p = 1; p <= regionOf(written, r).nPatches; ++p) {
      const Patch& a = patchOf(w, p);
      const Patch& b = patchOf(l, p);
      const bool connected = isConnection(a.bcType);
      // The wall's source fields are masked with 0, since the file has zeros there and the reader
      // turns them into NOT_CONNECTED. The flag comes from the written patch for both sides, so a
      // wrong type still shows in the first field.
      auto fields = [connected](const Patch& x) {
        return std::array<int, 13>{x.bcType,   x.face,    x.beg1,    x.end1,    x.beg2,
                                   x.end2,     connected ? x.srcRegion : 0, connected ? x.srcFace : 0,
                                   connected ? x.srcBeg1 : 0, connected ? x.srcEnd1 : 0,
                                   connected ? x.srcBeg2 : 0, connected ? x.srcEnd2 : 0, x.aligned};
      };
      EXPECT_EQ(fields(b), fields(a)) << "region " << r << ", patch " << p;
      EXPECT_TRUE(test::sameBits(b.angle, a.angle)) << "region " << r << ", patch " << p << ": " << b.angle;
    }
  }
}

// The angle of a rotational-periodic patch reads back bit for bit: a split
// case turns its periodic faces by the angle of the case it was cut from.
TEST(WriteRegionTopology, TheAngleReadsBackBitForBit) {
  const double pi = 3.141592653589793;
  // The values include a negative angle, a full turn that must not be reduced, one with no exact
  // binary form, one with a three-digit exponent, and zero. Seventeen significant digits, as the
  // writer gives, are enough to restore a double.
  for (double angle : {pi / 2, -pi / 12, 2 * pi, 0.1, -1.0e-300, 0.0}) {
    test::TempDir dir;
    Global written = topologyCase();
    written.outputDir = dir.path.string() + "/";
    // Patch 4 of region 1 is the rotational-periodic one; the angles of the others are not
    // written.
    patchOf(levelOf(regionOf(written, 1), 1), 4).angle = angle;
    writeRegionTopology(written);
    Global read;
    read.inputDir = written.outputDir;
    read.casename = "box_split";
    readRegionTopology(read);
    const double back = patchOf(levelOf(regionOf(read, 1), 1), 4).angle;
    EXPECT_TRUE(test::sameBits(back, angle)) << angle << " read back as " << back;
  }
}

}  // namespace
}  // namespace vorn
