#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

// The regions of case.rtp in the fixtures input_defaults and input_full.
std::vector<test::RegionSpec> listingRegions(bool full) {
  return {
      {16, 8, 4,
       {{BC_FARF, 1, 1, 8, 1, 4},
        {BC_OUTFLOW, 2, 1, 8, 1, 4},
        {BC_NOSLIP, 3, 1, 4, 1, 16},
        {BC_NOSLIP, 4, 1, 4, 1, 16},
        {full ? BC_SLIPW : BC_SYMMETRY, 5, 1, 16, 1, 8},
        {full ? BC_INFLOW : BC_SYMMETRY, 6, 1, 16, 1, 8}}},
      {8, 8, 8,
       {{BC_FARF, 1, 1, 8, 1, 8},
        {BC_FARF, 2, 1, 8, 1, 8},
        {full ? BC_INJECT : BC_FARF, 3, 1, 8, 1, 8},
        {BC_FARF, 4, 1, 8, 1, 8},
        {BC_FARF, 5, 1, 8, 1, 8},
        {BC_FARF, 6, 1, 8, 1, 8}}},
  };
}

// The user-input stage of the start-up on a fixture case, then the listing.
std::string listingOf(const std::string& fixture, int nLevels) {
  Global g = test::topologyCase(listingRegions(fixture == "input_full"), nLevels);
  g.inputDir = (test::dataDir() / fixture).string() + "/";
  g.casename = "case";
  setDefaults(g);
  readInputFile(g);
  deriveSettings(g);
  // Distribution files would be looked up relative to the working directory;
  // these fixtures have none.
  readBcInputFile(g);
  g.curLevel = g.startLevel;
  coarsenLevels(g);

  std::fflush(stdout);
  testing::internal::CaptureStdout();
  printUserInput(g);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(PrintUserInput, DefaultSettings) {
  EXPECT_EQ(listingOf("input_defaults", 1), test::readFile(test::dataDir() / "input_defaults" / "listing.txt"));
}

TEST(PrintUserInput, EverySectionSet) {
  EXPECT_EQ(listingOf("input_full", 3), test::readFile(test::dataDir() / "input_full" / "listing.txt"));
}

}  // namespace
}  // namespace vorn
