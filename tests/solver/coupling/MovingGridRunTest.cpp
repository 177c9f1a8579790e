// Unsteady runs of vnsolv with a moving region: the boundary deformation
// comes from the coupling code, whose entry point in this system ends the run
// at the first physical time step.
#include <gtest/gtest.h>

#include <string>

#include "CaseFiles.h"
#include "ModError.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

struct MovingRunCase {
  const char* name;
  const char* solverType;  // 1 explicit, 2 dual time stepping
  const char* motionType;  // key TYPE of "# GRIDMOTION"
};

class MovingGridRun : public ::testing::TestWithParam<MovingRunCase> {};

TEST_P(MovingGridRun, StopsAtTheDeformationOfTheFirstStep) {
  const MovingRunCase c = GetParam();
  TempDir dir;
  writeBoxCase(dir.path, 1, kCentralNumerics, true);
  const auto rin = dir.path / "box.rin";
  editInput(rin, {{"MOVEGRID", "1"}, {"SOLVERTYPE", c.solverType}});
  writeFile(rin, readFile(rin) + "# GRIDMOTION\nTYPE       " + c.motionType + "\nNITER      5\n#\n");

  const RunResult r = vnsolv(dir.path, "box", 1);
  EXPECT_EQ(r.status, EXIT_ERROR_STOP) << r.out;
  const std::string message = "\n\nERROR: XCgetDeformation not implemented.\n\n";
  ASSERT_GE(r.out.size(), message.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message) << r.out;
  EXPECT_TRUE(convergenceLines(r.out).empty()) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingGridRun,
                         ::testing::Values(MovingRunCase{"explicitLocal", "1", "0"},
                                           MovingRunCase{"explicitGlobal", "1", "1"},
                                           MovingRunCase{"dualTimeLocal", "2", "0"},
                                           MovingRunCase{"dualTimeGlobal", "2", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test
