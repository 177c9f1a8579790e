/*
 * Pins down the file names built from a case name, a format and an iteration or time stamp. The
 * two stamp functions are tested alone first, then the grid and solution names that carry such
 * stamps. Global supplies the settings that select suffix and stamp. The last test expects an
 * error stop for formats outside 0 and 1.
 */
#include <gtest/gtest.h>

#include "FileNames.h"
#include "Global.h"
#include "ModError.h"
#include "TestUtil.h"

namespace vorn {
namespace {

TEST(FileNamesTest, IterationStampHasSixDigitsAndMoreWhenNeeded) {
  const std::pair<int, const char*> cases[] = {
      {0, "000000"}, {42, "000042"}, {500, "000500"}, {999999, "999999"}, {1000000, "1000000"}, {12345678, "12345678"}};
  for (auto [iter, stamp] : cases) EXPECT_EQ(iterationStamp(iter), stamp) << iter;
}

TEST(FileNamesTest, TimeStampIsElevenCharacters) {
  // One digit, a point, five decimals and a four-character exponent make eleven. Times that agree
  // after rounding share a stamp, as 0.00125 and 0.0012500001 do.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.00000E+00"}, {0.00125, "1.25000E-03"}, {0.0012500001, "1.25000E-03"}, {25.0, "2.50000E+01"}, {1e-3, "1.00000E-03"}};
  for (auto [t, stamp] : cases) EXPECT_EQ(timeStamp(t), stamp) << t;
}

// A time whose exponent needs three digits keeps the exponent letter in a
// stamp one character wider.
TEST(FileNamesTest, TimeStampWidensForThreeDigitExponents) {
  // Rounding comes before the exponent's width is settled: 9.999996e-100 rounds up to 1.00000E-99
  // and is back to eleven characters.
  const std::pair<double, const char*> cases[] = {{1e-297, "1.00000E-297"},
                                                  {2.5e-100, "2.50000E-100"},
                                                  {1e100, "1.00000E+100"},
                                                  {9.999996e-100, "1.00000E-99"},
                                                  {1e-99, "1.00000E-99"}};
  for (auto [t, stamp] : cases) EXPECT_EQ(timeStamp(t), stamp) << t;
}

TEST(FileNamesTest, GridNamesAreStampedOnlyForMovingUnsteadyRunsPastTimeZero) {
  struct Case {
    int flowType, moving, format;
    double time;
    const char* name;
  };
  // The first three rows each break one condition for a stamp: steady flow, no moving grid, time
  // zero.
  const Case cases[] = {
      {0, 1, 0, 0.5, "./wing.rgra"},
      {1, 0, 1, 0.5, "./wing.rgrb"},
      {1, 1, 0, 0.0, "./wing.rgra"},
      {1, 1, 0, 0.00125, "./wing.rgra_1.25000E-03"},
      {1, 1, 1, 25.0, "./wing.rgrb_2.50000E+01"},
  };
  for (const Case& c : cases) {
    Global g;
    g.casename = "wing";
    g.flowType = c.flowType;
    g.gridFormat = c.format;
    g.regions.resize(2);
    g.nRegions = 2;
    // Only the second region's flag is set here, so looking at the first region alone would not
    // find the moving grid.
    g.regions[1].movingGrid = c.moving;
    EXPECT_EQ(gridFileName(g, "./", c.time), c.name);
  }
}

TEST(FileNamesTest, SolutionNamesCarryIterationOrTime) {
  Global g;
  g.casename = "wing";
  g.solutionFormat = 0;
  EXPECT_EQ(solutionFileName(g, "./", 500, 0.5), "./wing.rsoa_000500");
  g.solutionFormat = 1;
  EXPECT_EQ(solutionFileName(g, "./", 1234567, 0.5), "./wing.rsob_1234567");
  g.flowType = 1;
  // Unsteady solution names are stamped even at time zero, unlike grid names, and the iteration
  // 500 is ignored.
  EXPECT_EQ(solutionFileName(g, "./", 500, 0.0), "./wing.rsob_0.00000E+00");
}

TEST(FileNamesTest, UnknownFormatsStop) {
  Global g;
  g.casename = "wing";
  g.gridFormat = 2;
  g.solutionFormat = 3;
  EXPECT_EQ(test::stopOf([&] { gridFileName(g, "./", 0.0); }).code, ERR_UNKNOWN_FILE_FORMAT);
  EXPECT_EQ(test::stopOf([&] { solutionFileName(g, "./", 0, 0.0); }).code, ERR_UNKNOWN_FILE_FORMAT);
}

}  // namespace
}  // namespace vorn
