// The turbulence values of the boundary-condition file and its distribution
// files, and their errors.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CaseBuilder.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// One Spalart-Allmaras region of 2 x 3 x 4 cells: farfield on faces 1 and 2
// (3 x 4 faces each), inflow on face 3 and injection on face 4 (4 x 2 faces),
// a no-slip and a slip wall; flow data as the flow pass leaves them (five
// farfield values, four inflow values per face).
struct InputCase {
  TempDir dir;
  Global g;

  InputCase() {
    Region reg = makeRegion(2, 3, 4);
    reg.flowModel = 1;
    reg.turbModel = 2;
    addFacePatches(reg, {BC_FARF, BC_FARF, BC_INFLOW, BC_INJECT, BC_NOSLIP, BC_SLIPW});
    for (Patch& p : reg.level[0].patch) {
      p.bcDefined = 1;
      p.nBcVar = p.bcType == BC_FARF ? 5 : (p.bcType == BC_INFLOW ? 4 : 5);
      p.turbBcDefined = (p.bcType == BC_FARF || p.bcType == BC_INFLOW || p.bcType == BC_INJECT) ? 0 : 1;
    }
    g = makeGlobal({reg});
    g.casename = "c";
    g.inputDir = dir.path.string() + "/";
  }

  Patch& patch(int p) { return patchOf(regionOf(g, 1).level[0], p); }

  Stop read(const std::string& rbc, const std::map<std::string, std::string>& files = {}) {
    writeFile(dir.path / "c.rbc", rbc);
    for (const auto& [name, text] : files) writeFile(dir.path / name, text);
    return stopOf([&] { turbReadBcInputFile(g); });
  }

  // A distribution file name as the FILE line gives it.
  std::string path(const std::string& name) const { return (dir.path / name).string(); }
};

// n values, one per line, first, first + 1, ...
std::string valueLines(int n, double first) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::to_string(first + i) + "\n";
  return s;
}

const char* kFlowKeys = "MACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288\nEXTERNAL 0\n";

TEST(TurbBcInput, OneValuePerPatchFromTheBlocks) {
  InputCase c;
  const std::string rbc = std::string("title\n# BC_NOSLIP\nTURBSA1 9\n#\n# BC_FARF\n") + kFlowKeys +
                          "TURBSA1 1\nTURBSA1 2.5\n#\n# BC_INFLOW\nTYPE 1\nTURBSA1  4\n#\n"
                          "# BC_INJECT\nPATCH 2 9\nTURBSA1 6\n#\n";
  ASSERT_EQ(c.read(rbc), Stop{});
  // The later of two key lines counts; the injection block's range is cut to the patches there are.
  const double expected[] = {2.5, 2.5, 4.0, 6.0};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    const Patch& patch = c.patch(p);
    EXPECT_EQ(patch.turbBcDefined, 1);
    EXPECT_EQ(patch.nTurbBcVar, 1);
    EXPECT_EQ(patch.nTurbBcSwitch, 0);
    EXPECT_EQ(patch.turbDistrib, 0);
    ASSERT_EQ(patch.turbBcValues.lo2(), 0);
    ASSERT_EQ(patch.turbBcValues.hi2(), 1);
    EXPECT_EQ(patch.turbBcValues(1, 0), expected[p - 1]);
    EXPECT_EQ(patch.turbBcValues(1, 1), expected[p - 1]);
  }
  EXPECT_FALSE(c.patch(5).turbBcValues.allocated());  // the no-slip block is passed over
}

// Values per face: the flow values of the file are passed over (five per
// farfield face, two per injection face), then one turbulence value per face,
// first in-face index fastest.
TEST(TurbBcInput, ValuesPerFaceFromDistributionFiles) {
  InputCase c;
  const std::string rbc = "# BC_FARF\nPATCH 1 1\nDISTRIB 1\nFILE\n" + c.path("farf.dat") +
                          "\nEXTERNAL 0\n#\n# BC_FARF\nPATCH 2 2\n" + kFlowKeys + "TURBSA1 1\n#\n"
                          "# BC_INFLOW\nTURBSA1 1\n#\n# BC_INJECT\nDISTRIB 1\nFILE\n" + c.path("inj.dat") + "\n#\n";
  const std::map<std::string, std::string> files = {
      {"farf.dat", "3 4\n" + valueLines(5 * 12, -100.0) + valueLines(12, 1.0)},
      {"inj.dat", "4, 2\n" + valueLines(2 * 8, -100.0) + valueLines(8, 21.0)},
  };
  ASSERT_EQ(c.read(rbc, files), Stop{});
  for (const auto& [p, n1, n2, first] : {std::tuple{1, 3, 4, 1.0}, std::tuple{4, 4, 2, 21.0}}) {
    SCOPED_TRACE(p);
    const Patch& patch = c.patch(p);
    EXPECT_EQ(patch.turbDistrib, 1);
    ASSERT_EQ(patch.turbBcValues.hi2() - patch.turbBcValues.lo2() + 1, n1 * n2);
    for (int b = 0; b < n2; ++b)
      for (int a = 0; a < n1; ++a)
        EXPECT_EQ(patch.turbBcValues(1, a + (b - 1) * n1), first + a + b * n1) << a << " " << b;
  }
}

// An external patch gets one entry per face whatever DISTRIB says and reads no
// file; without "TURBSA1" the entries hold 0.
TEST(TurbBcInput, ExternalPatchesHoldTheBlockValuePerFace) {
  InputCase c;
  c.patch(1).external = 1;
  c.patch(3).external = 1;
  const std::string rbc = "# BC_FARF\nPATCH 1 2\nTURBSA1 7\n#\n# BC_INFLOW\nDISTRIB 1\nFILE\nnowhere.dat\n#\n"
                          "# BC_INJECT\nTURBSA1 1\n#\n";
  ASSERT_EQ(c.read(rbc), Stop{});
  for (const auto& [p, value] : {std::pair{1, 7.0}, std::pair{3, 0.0}}) {
    const Patch& patch = c.patch(p);
    EXPECT_EQ(patch.turbDistrib, 1);
    EXPECT_EQ(patch.turbBcValues.hi2() - patch.turbBcValues.lo2() + 1, p == 1 ? 12 : 8);
    for (long long col = patch.turbBcValues.lo2(); col <= patch.turbBcValues.hi2(); ++col)
      EXPECT_EQ(patch.turbBcValues(1, col), value);
  }
  EXPECT_EQ(c.patch(2).turbDistrib, 0);
}

struct ErrorCase {
  const char* name;
  std::string rbc;
  std::map<std::string, std::string> files;
  Stop expected;
};

TEST(TurbBcInput, Errors) {
  const std::string farfFile = "# BC_FARF\nPATCH 1 1\nDISTRIB 1\nFILE\nfarf.dat\n#\n";
  // Blocks that give every patch but the farfield patch 1 its value.
  const std::string rest = "# BC_FARF\nPATCH 2 2\nTURBSA1 1\n#\n# BC_INFLOW\nTURBSA1 1\n#\n# BC_INJECT\nTURBSA1 1\n#\n";
  const ErrorCase cases[] = {
      // Missing even when the block covers no turbulent patch.
      {"no TURBSA1", "# BC_FARF\nREGION 1 1\nPATCH 5 6\nMACH 0.5\n#\n", {}, {ERR_BC_VALUES_MISSING, errorText(32, "")}},
      {"inflow twice", "# BC_INFLOW\nTURBSA1 2\n#\n", {},
       {ERR_BC_ALREADY_DEFINED, errorText(508, "Inflow boundary.")}},
      {"farfield twice", "# BC_FARF\nPATCH 2 2\nTURBSA1 2\n#\n", {},
       {ERR_BC_ALREADY_DEFINED, errorText(508, "Farfield boundary.")}},
      {"counts swapped", farfFile, {{"farf.dat", "4 3\n" + valueLines(6 * 12, 1.0)}},
       {ERR_DISTRIBUTION_DIMENSION, errorText(504, "")}},
      {"one line short", farfFile, {{"farf.dat", "3 4\n" + valueLines(6 * 12 - 1, 1.0)}},
       {ERR_CANNOT_READ_FILE, errorText(22, "File: farf.dat")}},
      {"unreadable value", farfFile, {{"farf.dat", "3 4\n" + valueLines(6 * 12 - 1, 1.0) + "x\n"}},
       {ERR_CANNOT_READ_FILE, errorText(22, "File: farf.dat")}},
      {"no distribution file", farfFile, {}, {ERR_CANNOT_OPEN_FILE, errorText(20, "File: farf.dat")}},
      {"block not closed", "# BC_INJECT\nPATCH 9 9\nTURBSA1 1\n", {}, {ERR_CANNOT_READ_FILE, errorText(22, "")}},
  };
  for (const ErrorCase& ec : cases) {
    SCOPED_TRACE(ec.name);
    InputCase c;
    // Distribution files are named relative to the working directory.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(c.dir.path);
    const Stop stop = c.read(rest + ec.rbc, ec.files);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(stop.code, ec.expected.code);
    EXPECT_EQ(test::keepsTextAndNamesFile(stop.text, ec.expected.text, ""), "");
  }
  InputCase c;
  std::filesystem::remove(c.dir.path / "c.rbc");
  EXPECT_EQ(stopOf([&] { turbReadBcInputFile(c.g); }),
            (Stop{ERR_CANNOT_OPEN_FILE, errorText(20, "File: " + c.g.inputDir + "c.rbc")}));
}

// A header right after a block's last key line ends that block unread: the
// boundary-input check then finds the patch without turbulence data.
TEST(TurbBcInput, PatchWithoutTurbulenceDataFailsTheCheck) {
  InputCase c;
  ASSERT_EQ(c.read("# BC_FARF\nTURBSA1 1\n# BC_INFLOW\nTURBSA1 1\n#\n# BC_INJECT\nTURBSA1 1\n#\n"), Stop{});
  EXPECT_EQ(c.patch(1).turbBcDefined, 1);
  EXPECT_EQ(c.patch(3).turbBcDefined, 0);
  EXPECT_EQ(stopOf([&] { checkBcInput(c.g); }),
            (Stop{ERR_BC_NOT_SPECIFIED, errorText(31, "Region     1, level 1, patch   3, BC type (turbulence model) 10. "
                                                      "No block of the file gives this patch its turbulence boundary "
                                                      "data. File: " + c.g.inputDir + "c.rbc")}));
}

}  // namespace
}  // namespace vorn::test
