// A case prepared from a PLOT3D grid: plt3dvorn3d, then vnprep, then the
// start-up of vnsolv.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"

namespace vorn {
namespace {

using test::RunResult;

RunResult runProgram(const std::string& name, const std::string& args, const std::filesystem::path& dir,
                     const std::string& input = "") {
  return test::run("'" + test::program(name) + "' " + args, dir, input);
}

// vnsolv's start-up reaches the table header; after it the run may stop only
// at a routine that is not built yet.
void expectStartUpAccepted(const RunResult& r) {
  const std::string header = "Time stepping\n=============\n";
  const std::string notBuilt = "ERROR (proc. 00000) - option unknown or not yet implemented:";
  const auto headerAt = r.out.find(header);
  ASSERT_NE(headerAt, std::string::npos) << r.out;
  const auto error = r.out.find("ERROR");
  if (error != std::string::npos) {
    EXPECT_GT(error, headerAt) << r.out;
    EXPECT_EQ(r.out.compare(error, notBuilt.size(), notBuilt), 0) << r.out;
  }
}

TEST(RoundTrip, Plot3dGridThroughVnprepIntoTheSolver) {
  test::TempDir dir;
  test::copyFixture("prep_box", dir.path);
  ASSERT_EQ(runProgram("plt3dvorn3d", "", dir.path, "box.x\nbox.rgra\n").status, 0);
  RunResult prep = runProgram("vnprep", "box 1", dir.path);
  ASSERT_EQ(prep.status, 0) << prep.out;
  RunResult solv = runProgram("vnsolv", "box 1", dir.path);
  expectStartUpAccepted(solv);
}

// The turbulent case reads the converted grid to find its walls.
TEST(RoundTrip, Plot3dGridGivesTheWallCoordinatesOfTheFixtureGrid) {
  test::TempDir converted, fixture;
  test::copyFixture("prep_duct", converted.path);
  test::copyFixture("prep_duct", fixture.path);
  std::filesystem::remove(converted.path / "duct.rgra");
  ASSERT_EQ(runProgram("plt3dvorn3d", "", converted.path, "duct.x\nduct.rgra\n").status, 0);
  for (const auto* dir : {&converted, &fixture}) ASSERT_EQ(runProgram("vnprep", "duct 1", dir->path).status, 0);
  EXPECT_EQ(test::readFile(converted.path / "duct.rwall"), test::readFile(fixture.path / "duct.rwall"));
}

}  // namespace
}  // namespace vorn
