// A case prepared from a PLOT3D grid: plt3dvorn3d, then vnprep, then a run
// of vnsolv.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"

namespace vorn {
namespace {

using test::RunResult;
using test::runProgram;

// vnsolv reads the case, steps through the table and ends normally.
void expectRunFinished(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Time stepping\n=============\n"), std::string::npos) << r.out;
  const std::string end = "Program finished.\n\n";
  EXPECT_TRUE(r.out.size() >= end.size() && r.out.compare(r.out.size() - end.size(), end.size(), end) == 0) << r.out;
}

TEST(RoundTrip, Plot3dGridThroughVnprepIntoTheSolver) {
  test::TempDir dir;
  test::copyFixture("prep_box", dir.path);
  ASSERT_EQ(runProgram("plt3dvorn3d", "", dir.path, "box.x\nbox.rgra\n").status, 0);
  RunResult prep = runProgram("vnprep", "box 1", dir.path);
  ASSERT_EQ(prep.status, 0) << prep.out;
  RunResult solv = runProgram("vnsolv", "box 1", dir.path);
  expectRunFinished(solv);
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
