// A connection patch that is its own partner: the sheet beyond the tip of a
// wing on a C-H grid, one patch of the j-min face joined to itself with i
// running backwards. Every program accepts it, and it gives the flow of the
// same sheet written as two halves, each the other's partner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The wing of 16 x 8 x 16 cells, the tip at cell k 8, in the directory as
// case `name`: topology, grid, user and boundary input and, from vnprep, the
// free stream as the initial solution. A turbulent wing is Navier-Stokes
// flow at a fixed viscosity with the Spalart-Allmaras model, the wing a
// no-slip wall.
void writeWing(const fs::path& dir, const std::string& name, bool sheetHalves, int levels,
               const test::RunSettings& settings, bool turbulent = false) {
  test::CaseGrid cg = test::wingSheetCase(16, 8, 16, 8, sheetHalves);
  std::string rin = test::userInputText(settings);
  std::string rbc = test::boundaryInputText();
  if (turbulent) {
    cg.patches[0][3].type = 70;
    test::setInputKey(rin, "MODEL", "1");  // the flow model
    test::addInputKey(rin, "# REFERENCE", "VISCLAM", "1.0e-3");
    rin += test::inputText("", {{"# VISCMODEL", {{"MODEL", "1"}}}, {"# TURBULENCE", {{"TURBMODEL", "2"}}}});
    test::InputSection farfield = test::farfieldSection(test::FREE_MACH, test::FREE_PRESS, test::FREE_TEMP);
    farfield.keys.emplace_back("TURBSA1", "3.0");
    rbc = test::inputText("The wing a no-slip wall.",
                          {farfield, {"# BC_NOSLIP", {{"ADIABAT", "1"}, {"COMPFORCE", "1"}, {"EXTERNAL", "0"}}}});
  }
  test::writeTopologyAndGrid(dir, name, cg, levels);
  test::writeFile(dir / (name + ".rin"), rin);
  test::writeFile(dir / (name + ".rbc"), rbc);
  const test::RunResult prep = test::runProgram("vnprep", name + " 1", dir);
  ASSERT_EQ(prep.status, 0) << prep.out;
}

// Three-level V-cycles on the wing at zero incidence, inviscid and
// turbulent: the sheet as one patch and as two halves give the same solution
// file byte for byte, and the flow is mirror-symmetric about the plane of
// the wing (cell i against cell 17 - i, y-momentum turned); vnpost reads the
// case.
TEST(SheetConnection, OnePatchGivesTheFlowOfTwoHalves) {
  for (const bool turbulent : {false, true}) {
    SCOPED_TRACE(turbulent ? "turbulent" : "inviscid");
    test::TempDir dir;
    test::RunSettings settings;
    settings.maxIter = 30;
    std::string solution[2];
    for (const bool halves : {false, true}) {
      const std::string name = halves ? "halves" : "sheet";
      writeWing(dir.path, name, halves, 3, settings, turbulent);
      const test::RunResult r = test::vnsolv(dir.path, name);
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
      solution[halves ? 1 : 0] = test::readFile(dir.path / (name + ".rsoa_000030"));
    }
    EXPECT_TRUE(solution[0] == solution[1]) << "the solutions differ";
    const test::RunResult post = test::runProgram("vnpost", "sheet 2 2 1 30", dir.path);
    EXPECT_EQ(post.status, 0) << post.out;

    const test::RegionSolution s = test::readSolutionText(dir.path / "sheet.rsoa_000030", 1, turbulent).at(0);
    const auto cv0 = test::freeStream().cv();
    double worst = 0.0, change = 0.0;
    for (int k = 1; k <= s.nk; ++k)
      for (int j = 1; j <= s.nj; ++j)
        for (int i = 1; i <= s.ni; ++i) {
          const long long a = s.cell(i, j, k), b = s.cell(s.ni + 1 - i, j, k);
          for (int m = 0; m < 5; ++m) {
            const double sign = m == 2 ? -1.0 : 1.0;
            const double scale = m == 0 || m == 4 ? cv0[static_cast<std::size_t>(m)] : cv0[1];
            worst = std::max(worst, std::abs(s.cv[m][a] - sign * s.cv[m][b]) / scale);
            change = std::max(change, std::abs(s.cv[m][a] - cv0[static_cast<std::size_t>(m)]) / scale);
          }
          if (turbulent) {
            const double ta = s.turb[static_cast<std::size_t>(a)], tb = s.turb[static_cast<std::size_t>(b)];
            worst = std::max(worst, std::abs(ta - tb) / std::abs(ta));
          }
        }
    std::printf("largest change from the free stream %.3e, largest mirror difference %.3e\n", change, worst);
    EXPECT_GT(change, 1e-3);
    EXPECT_LE(worst, 1e-13);
  }
}

// The wing split by vnsplit into two regions across the span at the tip
// (the sheet, its own partner, is all of region 2, whose edge and corner
// dummy cells at the cut take their sources across it) and into four, the
// sheet cut into its halves in two regions. After 100 steps on one grid
// without residual smoothing (whose sweeps end at region faces) every cell
// of the split case holds the values of the uncut wing to round-off.
TEST(SheetConnection, SplitWingRunsAsTheWing) {
  test::TempDir dir;
  test::RunSettings settings;
  settings.cycle = 0;
  settings.smoocf = -1.0;
  settings.maxIter = 100;
  writeWing(dir.path, "wing", false, 1, settings);
  const test::RunResult whole = test::vnsolv(dir.path, "wing");
  ASSERT_EQ(whole.status, 0) << whole.out;
  const test::RegionSolution uncut = test::readSolutionText(dir.path / "wing.rsoa_000100", 1).at(0);
  for (const int parts : {2, 4}) {
    SCOPED_TRACE(std::to_string(parts) + " regions");
    const test::RunResult split = test::runProgram("vnsplit", "wing " + std::to_string(parts) + " 1 1", dir.path);
    ASSERT_EQ(split.status, 0) << split.out;
    test::writeFile(dir.path / "wing_split.rin", test::userInputText(settings));
    test::writeFile(dir.path / "wing_split.rbc", test::boundaryInputText());
    ASSERT_EQ(test::runProgram("vnprep", "wing_split 1", dir.path).status, 0);
    const test::RunResult r = test::vnsolv(dir.path, "wing_split");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto cv0 = test::freeStream().cv();
    const test::SplitDifference d =
        test::splitDifference(test::wingSheetGrid(16, 8, 16, 8), test::readRegionCorners(dir.path / "wing_split.rgra"),
                              uncut, test::readSolutionText(dir.path / "wing_split.rsoa_000100", parts),
                              {cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]});
    ASSERT_EQ(d.lostRegion, 0);
    EXPECT_EQ(d.cells, 16 * 8 * 16);
    std::printf("largest relative difference from the wing %.3e\n", d.worst);
    EXPECT_LE(d.worst, 1e-12);
  }
}

}  // namespace
}  // namespace vorn
