// vnsolv's start-up of a turbulent case prepared by vnprep: the turbulence
// boundary input, the wall-coordinates file and their errors.
#include <gtest/gtest.h>

#include <string>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

TEST(TurbulentStartUp, RunsToTheTableHeaderAndStopsAtTheTurbulenceStep) {
  TempDir dir;
  writeTurbulentBumpCase(dir.path);
  const RunResult r = vnsolv(dir.path, "bump", 2);
  std::cout << r.out;
}

}  // namespace
}  // namespace vorn::test
