/*
 * Checks how readBcInputFile turns the blocks of a boundary condition file into settings of the
 * patches. A test hands the file's text to read(), which builds a new topology in g, writes the
 * text to case.rbc in a temporary directory and runs the reader; the test then looks at single
 * patches through patch(). Input that has to stop the reader runs inside stopOf, which gives back
 * the error code and text. As read() replaces g, references to patches have to be fetched again
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::PatchSpec;
using test::stopOf;

// Pi / 180. The expected angles are products with this constant compared by EXPECT_EQ, so the
// reader has to arrive at the same double, not just a near one.
const double kDegToRad = 0.017453292519943295;

// Region 1: 8 x 4 x 4 with a wall, an outflow, an inflow, a slip wall, an
// injection patch of 4 x 3 faces and a second wall. Region 2: 4 x 4 x 3 with a
// wall, farfield patches of 4 x 3 and 3 x 4 faces and a symmetry plane.
std::vector<test::RegionSpec> standardRegions() {
  // A patch entry holds the type, the face and two index ranges. Patches are numbered by their
  // place in the list, not by their face: patch 2 of region 2 lies on face 5 and has 4 x 3 = 12
  // faces, patch 3 lies on face 6 and has 3 x 4.
  return {
      {8, 4, 4,
       {{BC_NOSLIP, 1, 1, 4, 1, 4},
        {BC_OUTFLOW, 2, 1, 4, 1, 4},
        {BC_INFLOW, 3, 1, 4, 1, 8},
        {BC_SLIPW, 4, 1, 4, 1, 8},
        {BC_INJECT, 5, 1, 4, 1, 3},
        {BC_NOSLIP, 6, 1, 8, 1, 4}}},
      {4, 4, 3,
       {{BC_NOSLIP, 1, 1, 4, 1, 3},
        {BC_FARF, 5, 1, 4, 1, 3},
        {BC_FARF, 6, 1, 3, 1, 4},
        {BC_SYMMETRY, 3, 1, 3, 1, 4}}},
  };
}

// googletest makes a new object of this class for each test, so SetUp copies the distribution
// files afresh and a test may add files of its own beside them.
class BcInput : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;
  void SetUp() override {
    test::copyFixture("bc_distribution", dir.path);
  }

  Global& read(const std::string& rbc, const std::vector<test::RegionSpec>& regions = standardRegions()) {
    // The new topology has no patch defined yet. Reading a second time into the old one would meet
    // patches that are already defined, which is error 508.
    g = test::topologyCase(regions);
    // The reader appends the case name and ".rbc" directly, so the directory has to end with a
    // slash.
    g.inputDir = dir.path.string() + "/";
    g.casename = "case";
    test::writeFile(dir.path / "case.rbc", rbc);
    readBcInputFile(g);
    return g;
  }

  std::string path(const std::string& name) const { return (dir.path / name).string(); }

  test::TempDir dir;
  Global g;
};

Patch& patch(Global& g, int r, int p) { return patchOf(levelOf(regionOf(g, r), 1), p); }

// Every column of row `row` holds `value`.
void expectRow(const Patch& p, int row, double value) {
  for (long long c = p.bcValues.lo2(); c <= p.bcValues.hi2(); ++c) EXPECT_EQ(p.bcValues(row, c), value) << c;
}

TEST_F(BcInput, AdiabaticWallsOfAllRegions) {
  read("# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n");
  for (auto [r, p] : {std::pair{1, 1}, {1, 6}, {2, 1}}) {
    const Patch& w = patch(g, r, p);
    EXPECT_EQ(w.bcDefined, 1);
    EXPECT_EQ(w.nBcSwitch, 1);
    EXPECT_EQ(w.bcSwitch(1), 1);
    EXPECT_EQ(w.nBcVar, 0);
    EXPECT_FALSE(w.bcValues.allocated());
    EXPECT_EQ(w.compForce, 1);
    EXPECT_EQ(w.distrib, 0);
  }
  EXPECT_EQ(patch(g, 1, 2).bcDefined, 0);  // other types in the range are passed over
}

// 0.09 is below the threshold of 0.1, so both switches come out as 0 and the wall is isothermal,
// which makes TWALL a required key.
TEST_F(BcInput, IsothermalWallTakesItsTemperature) {
  read("# BC_NOSLIP\nADIABAT 0.09\nTWALL 300\nCOMPFORCE 0.09\nEXTERNAL 0\n#\n");
  const Patch& w = patch(g, 1, 1);
  EXPECT_EQ(w.bcSwitch(1), 0);
  EXPECT_EQ(w.compForce, 0);
  ASSERT_EQ(w.nBcVar, 1);
  // A value that is constant over the patch is kept in columns 0 and 1, in contrast to the
  // per-face columns, which start at -4 in these tests.
  EXPECT_EQ(w.bcValues.lo2(), 0);
  EXPECT_EQ(w.bcValues.hi2(), 1);
  expectRow(w, 1, 300.0);
}

// PATCH 3 9 on a region with five patches sets 3, 4 and 5 and is no error. The five are all walls,
// so a patch left out can only be due to the range.
TEST_F(BcInput, PatchRangeStopsAtTheLastPatch) {
  std::vector<test::RegionSpec> walls = {{4, 4, 4, {}}};
  for (int face = 1; face <= 5; ++face) walls[0].patches.push_back({BC_NOSLIP, face, 1, 4, 1, 4});
  read("# BC_NOSLIP\nPATCH 3 9\nADIABAT 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n", walls);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(patch(g, 1, p).bcDefined, p >= 3 ? 1 : 0) << p;
}

// Every switch of a boundary block turns exactly at the threshold its
// reference gives: "v >= 0.1" takes 0.1 as 1, "v > 0.1" takes it as 0, a
// TYPE is 0 below 0.1 and 2 above 1.9.
TEST_F(BcInput, SwitchesTurnExactlyAtTheirDocumentedThresholds) {
  struct Switch {
    std::string block;
    int patchNo;
    std::function<int(const Patch&)> field;
    int expected;
  };
  const auto bcSwitch = [](const Patch& p) { return p.bcSwitch(1); };
  const auto compForce = [](const Patch& p) { return p.compForce; };
  const std::string slip = "# BC_SLIPW\nMAXCHANGE 1\nEXTERNAL 0\n";
  // Holds the values of types 0, 1 and 2 together, so that a wrong type shows up as a failed
  // comparison and not as a stop for a missing value.
  const std::string inflow = "# BC_INFLOW\nPTOT 1e5\nTTOT 300\nDENS 1\nABSVEL 1\nPRESS 1e5\nBETAH 0\nBETAV 0\nEXTERNAL 0\n";
  const Switch switches[] = {
      {"# BC_NOSLIP\nADIABAT 0.1\nCOMPFORCE 1\nEXTERNAL 0\n", 1, bcSwitch, 1},
      {"# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 0.1\nEXTERNAL 0\n", 1, compForce, 1},
      {slip + "EXTRAPOL 1\nCOMPFORCE 0.1\n", 4, compForce, 1},
      {slip + "EXTRAPOL 0.1\nCOMPFORCE 1\n", 4, bcSwitch, 0},
      {"# BC_OUTFLOW\nTYPE 0.1\nPRESS 1e5\nEXTERNAL 0\n", 2, bcSwitch, 1},
      {"# BC_OUTFLOW\nTYPE 1.9\nPRESS 1e5\nEXTERNAL 0\n", 2, bcSwitch, 1},
      {inflow + "TYPE 0.1\n", 3, bcSwitch, 1},
      {inflow + "TYPE 1.9\n", 3, bcSwitch, 1},
      {"# BC_INJECT\nMFRATE 1\nTEMP 300\nEXTRAPOL 0.1\nMAXCHANGE 1\nEXTERNAL 0\n", 5, bcSwitch, 0},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.block);
    read(s.block + "#\n");
    EXPECT_EQ(s.field(patch(g, 1, s.patchNo)), s.expected);
  }
}

TEST_F(BcInput, OutflowTypes) {
  read("# BC_OUTFLOW\nTYPE 0\nEXTERNAL 0\n#\n");
  EXPECT_EQ(patch(g, 1, 2).bcSwitch(1), 0);
  EXPECT_EQ(patch(g, 1, 2).nBcVar, 0);

  // The type has no upper limit: 5 is above 1.9 and so counts as 2.
  read("# BC_OUTFLOW\nTYPE 5\nPRESS 9e4\nEXTERNAL 0\n#\n");
  EXPECT_EQ(patch(g, 1, 2).bcSwitch(1), 2);
  expectRow(patch(g, 1, 2), 1, 9e4);
}

// The one value of an isothermal wall and of an outflow of type 1, per face
// from a distribution file: both patches of 4 x 4 faces, the file's values in
// column order -4 .. 11.
TEST_F(BcInput, SingleValuePerFaceFromADistributionFile) {
  std::string values = "4 4\n";
  for (int n = 0; n < 16; ++n) values += std::to_string(300 + n) + "\n";
  test::writeFile(dir.path / "one_value_4x4.dat", values);
  struct Case {
    std::string block;
    int patchNo;
  };
  // The wall block is narrowed to patch 1 of region 1, since the other walls have 8 x 4 and 4 x 3
  // faces and would stop with error 504 on a 4 x 4 file. The case has a single outflow patch, so
  // that block needs no range.
  const Case cases[] = {
      {"# BC_NOSLIP\nREGION 1 1\nPATCH 1 1\nADIABAT 0\nCOMPFORCE 1\n", 1},
      {"# BC_OUTFLOW\nTYPE 1\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    read(c.block + "DISTRIB 1\nFILE\n" + path("one_value_4x4.dat") + "\nEXTERNAL 0\n#\n");
    const Patch& p = patch(g, 1, c.patchNo);
    EXPECT_EQ(p.distrib, 1);
    ASSERT_EQ(p.nBcVar, 1);
    ASSERT_EQ(p.bcValues.lo2(), -4);
    ASSERT_EQ(p.bcValues.hi2(), 11);
    // Face n, counted from 0, is in column n - 4 and holds 300 + n, which gives 304 + col: 300 in
    // column -4 and 315 in column 11.
    for (int col = -4; col <= 11; ++col) EXPECT_EQ(p.bcValues(1, col), 304.0 + col) << col;
  }
}

TEST_F(BcInput, InflowValuesByType) {
  read("# BC_INFLOW\nTYPE 1\nPTOT 1.2e5\nTTOT 300\nBETAH 90\nBETAV -10\nEXTERNAL 0\n#\n");
  const Patch& in = patch(g, 1, 3);
  EXPECT_EQ(in.bcSwitch(1), 1);
  ASSERT_EQ(in.nBcVar, 4);
  EXPECT_EQ(in.bcValues.hi1(), 4);
  expectRow(in, 1, 1.2e5);
  expectRow(in, 2, 300.0);
  expectRow(in, 3, 90 * kDegToRad);
  // An independent check of the factor: 90 degrees has to be pi / 2. acos need not agree in the
  // last bit, so this comparison allows a few units of rounding.
  EXPECT_DOUBLE_EQ(in.bcValues(3, 0), std::acos(0.0));
  expectRow(in, 4, -10 * kDegToRad);

  read("# BC_INFLOW\nTYPE 0\nBETAH 0\nBETAV 0\nDENS 1.2\nABSVEL 50\nPRESS 1e5\nEXTERNAL 0\n#\n");
  const Patch& in0 = patch(g, 1, 3);
  ASSERT_EQ(in0.nBcVar, 7);
  // Type 0 has seven rows. PTOT and TTOT, rows 1 and 2, were not given and are zero; DENS, ABSVEL
  // and PRESS follow the two angles in rows 5 to 7.
  expectRow(in0, 1, 0.0);
  expectRow(in0, 2, 0.0);
  expectRow(in0, 5, 1.2);
  expectRow(in0, 6, 50.0);
  expectRow(in0, 7, 1e5);
}

TEST_F(BcInput, SlipWallAndInjection) {
  read("# BC_SLIPW\nEXTRAPOL 0.1\nMAXCHANGE 0.3\nCOMPFORCE 1\nEXTERNAL 0\nDISTRIB 1\n#\n"
       "# BC_INJECT\nMFRATE 2.5\nTEMP 500\nEXTRAPOL 1\nMAXCHANGE 0.2\nEXTERNAL 0\n#\n");
  const Patch& s = patch(g, 1, 4);
  EXPECT_EQ(s.bcSwitch(1), 0);
  EXPECT_EQ(s.maxChange, 0.3);
  EXPECT_EQ(s.compForce, 1);
  EXPECT_EQ(s.distrib, 0);
  EXPECT_EQ(s.nBcVar, 0);
  const Patch& j = patch(g, 1, 5);
  EXPECT_EQ(j.bcSwitch(1), 1);
  EXPECT_EQ(j.maxChange, 0.2);
  // There are five rows although the block gives two values; row 3, which no key fills, has to be
  // zero.
  ASSERT_EQ(j.nBcVar, 5);
  expectRow(j, 1, 2.5);
  expectRow(j, 2, 500.0);
  expectRow(j, 3, 0.0);
}

TEST_F(BcInput, FarfieldFromADistributionFile) {
  for (std::string file : {"farfield_4x3.dat", "farfield_4x3_plain.dat"}) {
    SCOPED_TRACE(file);
    read("# BC_FARF\nPATCH 2 2\nDISTRIB 1\nFILE\n" + path(file) + "\nEXTERNAL 0\n#\n");
    const Patch& f = patch(g, 2, 2);
    EXPECT_EQ(f.distrib, 1);
    ASSERT_EQ(f.nBcVar, 5);
    ASSERT_EQ(f.bcValues.lo2(), -4);
    ASSERT_EQ(f.bcValues.hi2(), 7);
    for (int v = 1; v <= 5; ++v) {
      // Rows 2 and 3 are angles, given in degrees. The file numbers its values 100 * v + face +
      // 0.5 with faces from 0, so v = 1 in column -4 is 100.5, v = 5 in column 7 is 511.5, and v =
      // 2 in column -4 is 200.5 degrees.
      const double scale = (v == 2 || v == 3) ? kDegToRad : 1.0;
      for (int c = -4; c <= 7; ++c) EXPECT_EQ(f.bcValues(v, c), (100 * v + c + 4 + 0.5) * scale) << v << " " << c;
    }
  }
}

TEST_F(BcInput, InjectionReadsTwoValuesPerFace) {
  read("# BC_INJECT\nDISTRIB 1\nFILE\n" + path("injection_4x3.dat") +
       "\nEXTRAPOL 0\nMAXCHANGE 1\nEXTERNAL 0\n#\n");
  const Patch& j = patch(g, 1, 5);
  EXPECT_EQ(j.nBcVar, 5);
  EXPECT_EQ(j.bcValues(1, -4), 100.5);
  EXPECT_EQ(j.bcValues(2, 7), 211.5);
  EXPECT_EQ(j.bcValues(3, 7), 0.0);
}

TEST_F(BcInput, ExternalPatchesTakeThePerFaceLayoutFromTheKeys) {
  // No DISTRIB key is given, yet distrib has to be 1: an external patch gets one column per face,
  // and the constants of the keys are copied into each of them.
  read("# BC_INFLOW\nTYPE 1\nPTOT 1e5\nTTOT 280\nBETAH 0\nBETAV 0\nEXTERNAL 0.1\n#\n");
  const Patch& in = patch(g, 1, 3);
  EXPECT_EQ(in.external, 1);
  EXPECT_EQ(in.distrib, 1);
  EXPECT_EQ(regionOf(g, 1).external, 1);
  EXPECT_EQ(regionOf(g, 2).external, 0);
  EXPECT_EQ(in.bcValues.lo2(), -4);  // 4 x 8 faces
  EXPECT_EQ(in.bcValues.hi2(), 27);
  expectRow(in, 2, 280.0);

  read("# BC_INFLOW\nTYPE 1\nPTOT 1e5\nTTOT 280\nBETAH 0\nBETAV 0\nEXTERNAL 0.0999\n#\n");
  EXPECT_EQ(patch(g, 1, 3).external, 0);
}

TEST_F(BcInput, BlocksThatSelectNoPatchChangeNothing) {
  // A wall block without "EXTERNAL" passes when its range holds no wall patch.
  read("# BC_NOSLIP\nREGION 2 2\nPATCH 2 4\nADIABAT 1\nCOMPFORCE 1\n#\n");
  read("# BC_NOSLIP\nREGION 3 3\nADIABAT 1\nCOMPFORCE 1\n#\n");
  EXPECT_EQ(patch(g, 2, 1).bcDefined, 0);
  // Inactive regions are passed over.
  std::vector<test::RegionSpec> regions = standardRegions();
  // read() cannot be used here, as the region has to be made inactive between building the
  // topology and reading the file.
  g = test::topologyCase(regions);
  regionOf(g, 1).active = 0;
  g.inputDir = dir.path.string() + "/";
  g.casename = "case";
  test::writeFile(dir.path / "case.rbc", "# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n");
  readBcInputFile(g);
  EXPECT_EQ(patch(g, 1, 1).bcDefined, 0);
  EXPECT_EQ(patch(g, 2, 1).bcDefined, 1);
}

TEST_F(BcInput, Errors) {
  struct ErrorCase {
    std::string rbc;
    int code;
    std::string text;
  };
  // A complete block. Twice in one file it defines the same patches again, which has to stop with
  // 508; the farfield case further down shows that one shared patch (region 2, patch 3) is enough.
  const std::string wall = "# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n";
  const ErrorCase cases[] = {
      {"# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 1\n#\n", 32, "boundary value(s) missing."},
      {"# BC_NOSLIP\nADIABAT 1\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {"# BC_NOSLIP\nADIABAT 0\nCOMPFORCE 1\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {"# BC_NOSLIP\nCOMPFORCE 1\nEXTERNAL 0\n#\n", 33, "BC switch not specified. (adiabatic wall yes/no)."},
      {"# BC_OUTFLOW\nEXTERNAL 0\n#\n", 33, "BC switch not specified. (outflow type)."},
      {"# BC_OUTFLOW\nTYPE 1\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {"# BC_INFLOW\nEXTERNAL 0\n#\n", 33, "BC switch not specified. (inflow type)."},
      {"# BC_INFLOW\nTYPE 1\nPTOT 1\nTTOT 1\nBETAH 0\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {"# BC_INFLOW\nTYPE 2\nPTOT 1\nTTOT 1\nBETAH 0\nBETAV 0\nDENS 1\nABSVEL 1\nEXTERNAL 0\n#\n", 32,
       "boundary value(s) missing."},
      // Block-level checks apply even when the range holds no such patch.
      {"# BC_SLIPW\nREGION 2 2\nEXTRAPOL 0\nMAXCHANGE 1\nCOMPFORCE 1\n#\n", 32, "boundary value(s) missing."},
      {"# BC_SLIPW\nREGION 5 5\nEXTRAPOL 0\nMAXCHANGE 1\nCOMPFORCE 1\n#\n", 32, "boundary value(s) missing."},
      {"# BC_FARF\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {"# BC_FARF\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288\n#\n", 32, "boundary value(s) missing."},
      {"# BC_INJECT\nMFRATE 1\nTEMP 300\nEXTRAPOL 0\nEXTERNAL 0\n#\n", 32, "boundary value(s) missing."},
      {wall + wall, 508, "boundary conditions already defined for this patch. Noslip boundary."},
      {"# BC_OUTFLOW\nTYPE 0\nEXTERNAL 0\n#\n# BC_OUTFLOW\nTYPE 0\nEXTERNAL 0\n#\n", 508,
       "boundary conditions already defined for this patch. Outflow boundary."},
      {"# BC_FARF\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288\nEXTERNAL 0\n#\n"
       "# BC_FARF\nREGION 2 2\nPATCH 3 3\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288\nEXTERNAL 0\n#\n",
       508, "boundary conditions already defined for this patch. Farfield boundary."},
      {"# BC_SLIPW\nEXTRAPOL 0\nMAXCHANGE 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n"
       "# BC_SLIPW\nEXTRAPOL 0\nMAXCHANGE 1\nCOMPFORCE 1\nEXTERNAL 0\n#\n",
       508, "boundary conditions already defined for this patch. Slip-wall boundary."},
      {"# BC_NOSLIP\nADIABAT 1\nCOMPFORCE 1\nEXTERNAL 0\n", 22, "cannot read from file."},
  };
  for (const ErrorCase& c : cases) {
    test::Stop s = stopOf([&] { read(c.rbc); });
    EXPECT_EQ(s.code, c.code) << c.rbc;
    EXPECT_EQ(test::keepsTextAndNamesFile(s.text, c.text, "case.rbc"), "") << c.rbc;
  }
}

TEST_F(BcInput, DistributionFileErrors) {
  struct ErrorCase {
    std::string patchLine;
    std::string file;
    int code;
    std::string text;
  };
  // The last case names case.rbc itself as distribution file. It exists, so the stop is a read
  // error (22) and not an open error (20), and the blanks after the name must not become part of
  // it.
  const ErrorCase cases[] = {
      // The 4 x 3 file on the patch of 3 x 4 faces.
      {"PATCH 3 3", path("farfield_4x3.dat"), 504, "patch dimension does not match distribution."},
      {"PATCH 2 2", path("farfield_4x3_short.dat"), 22,
       "cannot read from file. File: " + path("farfield_4x3_short.dat")},
      {"PATCH 2 2", path("missing.dat"), 20, "cannot open file. File: " + path("missing.dat")},
      {"PATCH 2 2", path("case.rbc") + "   ", 22, "cannot read from file. File: " + path("case.rbc")},
  };
  for (const ErrorCase& c : cases) {
    test::Stop s =
        stopOf([&] { read("# BC_FARF\nREGION 2 2\n" + c.patchLine + "\nDISTRIB 1\nFILE\n" + c.file + "\nEXTERNAL 0\n#\n"); });
    EXPECT_EQ(s.code, c.code) << c.file;
    EXPECT_EQ(test::keepsTextAndNamesFile(s.text, c.text, ""), "") << c.file;
  }
}

// A value written with a decimal comma, as a spreadsheet may write it, stops
// with error 22 naming the file and the line instead of being read as its
// integer part; a comma that separates (followed by a blank or a sign) does not.
TEST_F(BcInput, DecimalCommaInADistributionFile) {
  const struct {
    const char* value;  // in place of the file's value of line 3
    bool stops;
  } cases[] = {{"101,5", true}, {"-1,5e2", true}, {"101.5,5", true}, {"101.5, 5", false}, {"101.5,-5", false},
               {"101.5,", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = test::readFile(dir.path / "farfield_4x3.dat");
    const std::size_t at = text.find("101.5");
    text.replace(at, 5, c.value);
    test::writeFile(dir.path / "comma.dat", text);
    test::Stop s = stopOf([&] {
      read("# BC_FARF\nREGION 2 2\nPATCH 2 2\nDISTRIB 1\nFILE\n" + path("comma.dat") + "\nEXTERNAL 0\n#\n");
    });
    if (!c.stops) {
      EXPECT_EQ(s.code, 0) << s.text;
      continue;
    }
    EXPECT_EQ(s.code, ERR_CANNOT_READ_FILE);
    // The message quotes the line from the value onward, so the words that follow the number in
    // the fixture are part of the expected text.
    EXPECT_EQ(s.text, "cannot read from file. File: " + path("comma.dat") + ", line 3: \"" + c.value +
                          "   variable 1, face 1\" is more than one number (the decimal mark is a point)");
  }
}

TEST_F(BcInput, MissingFileNamesTheFile) {
  // Built by hand, because read() would create the file; nothing is written under the name nozzle.
  g = test::topologyCase(standardRegions());
  g.inputDir = dir.path.string() + "/";
  g.casename = "nozzle";
  test::Stop s = stopOf([&] { readBcInputFile(g); });
  EXPECT_EQ(s.code, 20);
  EXPECT_EQ(s.text, "cannot open file. File: " + dir.path.string() + "/nozzle.rbc");
}

}  // namespace
}  // namespace vorn
