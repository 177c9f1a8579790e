// Golden tests of vnsolv's start-up on fixture cases: where the settings
// listing stands, and the multiblock errors at the point of the sequence
// where they are found.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"

namespace vorn {
namespace {

// The quotes keep a program path with blanks in one piece, while args stays bare so that "case 2"
// splits into the case name and the verbosity.
test::RunResult vnsolv(const std::string& args, const std::filesystem::path& dir) {
  return test::run("'" + test::program("vnsolv") + "' " + args, dir);
}

TEST(StartUpGolden, ListingStandsBetweenUserInputAndBcCheckAtVerbosity2) {
  test::TempDir dir;
  test::copyFixture("input_full", dir.path);
  const std::string listing = test::readFile(test::dataDir() / "input_full" / "listing.txt");
  // Joined into one string, the two progress lines and the listing must follow each other without
  // a gap, so an extra line between them fails the test as well as a changed listing.
  const std::string expected = "Reading user input ...\n" + listing + "Checking BCs of regions ...\n";

  test::RunResult at2 = vnsolv("case 2", dir.path);
  EXPECT_NE(at2.out.find(expected), std::string::npos) << at2.out;

  // At verbosity 1 the progress lines follow each other without the listing.
  test::RunResult at1 = vnsolv("case 1", dir.path);
  EXPECT_NE(at1.out.find("Reading user input ...\nChecking BCs of regions ...\n"), std::string::npos) << at1.out;
  // The search above covers only the place between the two progress lines; this one covers the
  // whole output, so a listing printed anywhere else is caught too.
  EXPECT_EQ(at1.out.find("Region mapping:"), std::string::npos);
}

// Connection errors are found right after the topology is read, before the
// user input is needed.
TEST(StartUpGolden, UnmatchedConnectionsStopAfterTheTopology) {
  for (const char* fixture : {"multiblock_no_partner", "multiblock_short_patch"}) {
    test::TempDir dir;
    test::copyFixture(fixture, dir.path);
    test::RunResult r = vnsolv("cut 0", dir.path);
    // At verbosity 0 the complete output is compared, so one stray progress line would fail here.
    EXPECT_EQ(r.out, test::readFile(test::dataDir() / fixture / "expected_stdout.txt")) << fixture;
    EXPECT_EQ(r.status, 1) << fixture;

    test::RunResult verbose = vnsolv("cut 1", dir.path);
    const std::string progress = "Reading region topology ...\n";
    const auto at = verbose.out.find(progress);
    ASSERT_NE(at, std::string::npos) << fixture;
    // The topology line present and the user input line absent place the stop between the two
    // steps.
    EXPECT_EQ(verbose.out.find("Reading user input ..."), std::string::npos) << fixture;
  }
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// The 4 x 4 x 4 box of the start-up fixture with one topology change each:
// the error line and the progress line announced last before it.
TEST(StartUpGolden, TopologyFaultsStopAtTheirStepOfTheStartUp) {
  // Says one region on one grid level and then region number 1. The line that follows, with the
  // patch count and the 4 4 4 cells, is left to each case because the count varies.
  const std::string head = "# topology for: box\n#\n   1 1\n   1\n";
  // A patch line holds type, face, two index ranges, then source region, source face and source
  // ranges (zeros without a connection). The pieces here cover faces 1 and 2, those in sides cover
  // faces 4 to 6, and each case adds face 3 itself.
  const std::string ends = " 80 1     1     4     1     4 0 0 0 0 0 0\n 80 2     1     4     1     4 0 0 0 0 0 0\n";
  const std::string sides = " 60 4     1     4     1     4 0 0 0 0 0 0\n 60 5     1     4     1     4 0 0 0 0 0 0\n"
                            " 60 6     1     4     1     4 0 0 0 0 0 0\n";
  struct Case {
    const char* name;
    std::string topology;
    const char* lastStep;
    const char* error;
  };
  // The gap case covers 1 to 3 of 1 to 4 on face 3; the overlap case covers the face fully and
  // lays 2 to 3 over it again, hence 7 patches. The connection cases join faces 1 and 2 of the
  // region to each other, so they leave out ends and still count 2 + 1 + 3 = 6 patches. A wrong
  // count would spoil the reading of the file before the intended fault is met.
  const Case cases[] = {
      {"wall without boundary block",
       head + "  6    4    4    4\n" + ends + " 70 3     1     4     1     4 0 0 0 0 0 0\n" + sides,
       "Reading user input ...", "boundary condition not specified."},
      {"range outside the region",
       head + "  6    4    4    4\n" + ends + " 60 3     1     5     1     4 0 0 0 0 0 0\n" + sides,
       "Checking BCs of regions ...", "patch indices outside of region`s dimensions."},
      {"gap in the cover of a face",
       head + "  6    4    4    4\n" + ends + " 60 3     1     3     1     4 0 0 0 0 0 0\n" + sides,
       "Checking BCs of regions ...", "no boundary condition for some faces of a patch."},
      {"overlapping patches",
       head + "  7    4    4    4\n" + ends + " 60 3     1     4     1     4 0 0 0 0 0 0\n" + sides +
           " 60 3     2     3     2     3 0 0 0 0 0 0\n",
       "Checking BCs of regions ...", "boundary patches do overlap."},
      {"connection of type 40",
       head + "  6    4    4    4\n 40 1    -1    -4     1     4    1 2   -1   -4    1    4\n"
              " 40 2    -1    -4     1     4    1 1   -1   -4    1    4\n 60 3     1     4     1     4 0 0 0 0 0 0\n" +
           sides,
       "Allocating memory ...", "unknown type of boundary condition."},
      {"connection of type 50",
       head + "  6    4    4    4\n 50 1    -1    -4     1     4    1 2   -1   -4    1    4\n"
              " 50 2    -1    -4     1     4    1 1   -1   -4    1    4\n 60 3     1     4     1     4 0 0 0 0 0 0\n" +
           sides,
       "Allocating memory ...", "unknown type of boundary condition."},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::copyFixture("vnsolv_startup", dir.path);
    test::writeFile(dir.path / "box.rtp", c.topology);
    // Verbosity 1 is needed: the progress lines it prints are what locates the step.
    test::RunResult r = vnsolv("box 1", dir.path);
    EXPECT_EQ(r.status, 1) << c.name;
    const std::string errorStart = "\nERROR (proc. 00000) - " + std::string(c.error);
    const auto at = r.out.find(errorStart);
    // Has to end the test, since with npos the substr below would take the whole output as the
    // text before the error.
    ASSERT_NE(at, std::string::npos) << c.name << "\n" << r.out;
    std::string before = r.out.substr(0, at);
    // The match starts at the newline in front of ERROR. If a blank line precedes the error,
    // before still ends in the newline of the progress line, and without dropping it the last line
    // would come out empty.
    if (!before.empty() && before.back() == '\n') before.pop_back();
    const auto lastLine = before.rfind('\n');
    EXPECT_EQ(before.substr(lastLine == std::string::npos ? 0 : lastLine + 1), c.lastStep) << c.name << "\n" << r.out;
  }
}

}  // namespace
}  // namespace vorn
