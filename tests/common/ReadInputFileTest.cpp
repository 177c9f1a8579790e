/*
 * Checks how readInputFile turns the keys and numbers of the user input into fields of Global and
 * of its regions: rounding, taking magnitudes, clamping, switch thresholds and numbers derived
 * from others. read() builds a topology, applies setDefaults, writes the text to case.rin and
 * reads it, so a key that is absent or ignored shows its default. Many tests are tables of input
 * text with a check on the result, run by runCases or by a loop of their own. Faulty input runs
 * inside stopOf, which gives back the error code and text.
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

using test::stopOf;

// One input text and the check to run on the result. nLevels is the number of grid levels of the
// topology, which limits START; rows that leave it out get 1.
struct Case {
  std::string rin;
  std::function<void(const Global&)> check;
  int nLevels = 1;
};

class UserInput : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;
  // Three regions; the defaults, then the user input of the given text.
  Global& read(const std::string& rin, int nLevels = 1) {
    // A fresh Global each time, so neither settings nor probes of an earlier text remain; a probe
    // table left over would make the next PROBE section stop with error 27. setDefaults has to
    // come before readInputFile, or it would overwrite what was read.
    g = test::topologyCase({{}, {}, {}}, nLevels);
    setDefaults(g);
    g.inputDir = dir.path.string() + "/";
    g.casename = "case";
    test::writeFile(dir.path / "case.rin", rin);
    readInputFile(g);
    return g;
  }

  void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.rin);
      c.check(read(c.rin, c.nLevels));
    }
  }

  test::TempDir dir;
  Global g;
};

TEST_F(UserInput, HeadersMustStandAloneInColumnOne) {
  runCases({
               {"", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 3.0); }},
               {"free text\n# NUMERICS   \nCFL 9\n#\n", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 9.0); }},
               {" # NUMERICS\nCFL 9\n#\n", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 3.0); }},
               {"#  NUMERICS\nCFL 9\n#\n", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 3.0); }},
               {"# NUMERICS of the wing\nCFL 9\n#\n", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 3.0); }},
               {"# numerics\nCFL 9\n#\n", [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 3.0); }},
               // The initial-flow section is skipped line by line; its closing line is no header.
               {"# INITFLOW\nVELX 3\n#\n# NUMERICS\nCFL 9\n#\n",
                [](const Global& g) { EXPECT_EQ(g.regions[0].cfl, 9.0); }},
               // A header right after a body closes it and is lost.
               {"# MULTIGRID\nCYCLE 1\n# NUMERICS\nCFL 9\n#\n",
                [](const Global& g) {
                  // The second header starts with "#" and so ends the MULTIGRID section. It is
                  // used up by that, and CFL 9 is then text outside a section.
                  EXPECT_EQ(g.mgCycle, 1);
                  EXPECT_EQ(g.regions[0].cfl, 3.0);
                }},
           });
}

TEST_F(UserInput, RepeatedSectionsChangeOnlyTheirKeys) {
  runCases({
               {"# NUMERICS\nREGION 1 1\nCFL 2.0\n#\n# NUMERICS\nCFL 4.0\n#\n",
                [](const Global& g) {
                  // A section without a REGION line applies to all three regions, so the later 4.0
                  // replaces the 2.0 set for region 1. With the order swapped, as in the next
                  // case, 2.0 stays in region 1 alone.
                  for (const Region& r : g.regions) EXPECT_EQ(r.cfl, 4.0);
                }},
               {"# NUMERICS\nCFL 4.0\nK2 0.7\n#\n# NUMERICS\nREGION 1 1\nCFL 2.0\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.regions[0].cfl, 2.0);
                  EXPECT_EQ(g.regions[1].cfl, 4.0);
                  EXPECT_EQ(g.regions[2].cfl, 4.0);
                  EXPECT_EQ(g.regions[0].k2, 0.7);  // untouched by the second section
                }},
               {"# TIMESTEP\nMAXITER 50\n#\n# TIMESTEP\nRESTOL 1e-3\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.maxIter, 50);
                  EXPECT_EQ(g.resTol, 1e-3);
                }},
               // A region line beyond the last region selects none.
               {"# NUMERICS\nREGION 4 9\nCFL 2.0\n#\n",
                [](const Global& g) {
                  for (const Region& r : g.regions) EXPECT_EQ(r.cfl, 3.0);
                }},
           });
}

TEST_F(UserInput, MultigridConversions) {
  // START is taken as a magnitude, rounded with halves upward, and held between 1 and the number
  // of levels: -0.2 gives 0 and is raised to 1, 2.5 gives 3, and 3 with two levels is cut to 2.
  auto start = [](int expected) { return [=](const Global& g) { EXPECT_EQ(g.startLevel, expected); }; };
  // CYCLE counts as 1 strictly between 0.9 and 1.1 and as 2 strictly between 1.9 and 2.1; outside
  // the two windows, as for 1.5 or 3, the result is 0.
  auto cycle = [](int expected) { return [=](const Global& g) { EXPECT_EQ(g.mgCycle, expected); }; };
  runCases({
               {"# MULTIGRID\nSTART 3\n#\n", start(2), 2},
               {"# MULTIGRID\nSTART 0\n#\n", start(1), 2},
               {"# MULTIGRID\nSTART -0.2\n#\n", start(1), 2},
               {"# MULTIGRID\nSTART 2.5\n#\n", start(3), 4},
               {"# MULTIGRID\nSTART -3\n#\n", start(3), 4},
               {"# MULTIGRID\nCYCLE 1\n#\n", cycle(1)},
               {"# MULTIGRID\nCYCLE 1.09\n#\n", cycle(1)},
               {"# MULTIGRID\nCYCLE 2\n#\n", cycle(2)},
               {"# MULTIGRID\nCYCLE 1.5\n#\n", cycle(0)},
               {"# MULTIGRID\nCYCLE 2.1\n#\n", cycle(0)},
               {"# MULTIGRID\nCYCLE 3\n#\n", cycle(0)},
               {"# MULTIGRID\nREFINE 0.4\n#\n", [](const Global& g) { EXPECT_EQ(g.refine, 1); }},
               {"# MULTIGRID\nREFINE -25\nSMOOCF -0.3\n#\n",
                [](const Global& g) {
                  // REFINE is stored as a rounded magnitude of at least 1, so -25 becomes 25 and
                  // 0.4 becomes 1, while SMOOCF keeps its sign.
                  EXPECT_EQ(g.refine, 25);
                  EXPECT_EQ(g.mgSmoocf, -0.3);
                }},
           });
}

TEST_F(UserInput, ThrustForcesAndFormatSwitches) {
  // PLANE has no off state: below 1.1 it is 1, from 1.1 to below 2.1 it is 2, and from 2.1 on it
  // is 3. So 0 gives 1, and 1.5 gives 2.
  auto plane = [](int expected) { return [=](const Global& g) { EXPECT_EQ(g.thrustPlane, expected); }; };
  runCases({
               {"# THRUST\nPLANE 0\n#\n", plane(1)},
               {"# THRUST\nPLANE 1.09\n#\n", plane(1)},
               {"# THRUST\nPLANE 1.5\n#\n", plane(2)},
               {"# THRUST\nPLANE 2.05\n#\n", plane(2)},
               {"# THRUST\nPLANE 2.1\n#\n", plane(3)},
               {"# THRUST\nTYPE 1.5\n#\n", [](const Global& g) { EXPECT_EQ(g.thrustType, 0); }},
               {"# THRUST\nTYPE 7\nWRIITER 0\nOPENCLOSE 0.5\nPAMB -9e4\n#\n",
                [](const Global& g) {
                  // TYPE has an open upper end, unlike CYCLE: 7 lies above 1.9 and counts as 2,
                  // while 1.5 falls between the settings and gives 0.
                  EXPECT_EQ(g.thrustType, 2);
                  EXPECT_EQ(g.thrustWriIter, 1);
                  EXPECT_EQ(g.thrustOpenClose, 1);
                  EXPECT_EQ(g.pAmb, 9e4);
                }},
               {"# FORCES\nTYPE 1\n#\n", [](const Global& g) { EXPECT_EQ(g.forcesType, 1); }},
               {"# FORCES\nTYPE 1.5\n#\n", [](const Global& g) { EXPECT_EQ(g.forcesType, 0); }},
               {"# FORCES\nTYPE 2\n#\n", [](const Global& g) { EXPECT_EQ(g.forcesType, 2); }},
               {"# FORMATS\nGRID 1\nSOLUTION 0.91\nCONVER 1\nPROBE 0.5\nTHRUST 1\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.gridFormat, DATA_FORMAT_BINARY);
                  EXPECT_EQ(g.solutionFormat, DATA_FORMAT_BINARY);
                  EXPECT_EQ(g.converFormat, PLOT_FORMAT_LUMO2D);
                  EXPECT_EQ(g.probeFormat, PLOT_FORMAT_TECPLOT);
                  EXPECT_EQ(g.thrustFormat, PLOT_FORMAT_LUMO2D);
                }},
               {"# ACCELERATION\nTYPE 0.5\nACCELY -9.81\n#\n",
                [](const Global& g) {
                  // ACCELY is stored with its sign even though TYPE 0.5 leaves accelType at 0.
                  EXPECT_EQ(g.accelType, 0);
                  EXPECT_EQ(g.accelY, -9.81);
                }},
               {"# GRIDMOTION\nTYPE 1\nNITER -12.5\nWEIGHT -1\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.gridMotionType, 1);
                  EXPECT_EQ(g.gridMotionNiter, 13);
                  EXPECT_EQ(g.gridMotionWeight, -1.0);
                }},
           });
}

// Every switch of the user input turns exactly at the threshold its
// reference gives, compared with the value read: "v > 0.9" takes 0.9 as 0,
// "v >= 0.1" takes 0.1 as 1, "0.9 < v < 1.1" neither end.
TEST_F(UserInput, SwitchesTurnExactlyAtTheirDocumentedThresholds) {
  struct Switch {
    std::string section;
    std::string line;
    std::function<int(const Global&)> field;
    int expected;
  };
  // The two helpers turn a pointer to a member into a function that reads it as int, so that
  // fields of Region and of Global fit one table; this one looks at the first region.
  const auto region = [](auto member) { return [=](const Global& g) { return static_cast<int>(g.regions[0].*member); }; };
  const auto global = [](auto member) { return [=](const Global& g) { return static_cast<int>(g.*member); }; };
  // FLOWTYPE 1 comes first in the SOLVERTYPE row because flow type 0 sets the solver type to 1
  // whatever is given; without it the row would pass even with a wrong threshold.
  const Switch switches[] = {
      {"# FLOWMODEL", "MODEL 0.9", region(&Region::flowModel), 0},
      {"# FLOWMODEL", "MOVEGRID 0.1", region(&Region::movingGrid), 1},
      {"# TURBULENCE", "TURBMODEL 1.9", region(&Region::turbModel), TURB_NONE},
      {"# NUMERICS", "DISCR 0.1", region(&Region::discr), 1},
      {"# NUMERICS", "ORDER 1.1", region(&Region::order), 2},
      {"# TIMESTEP", "FLOWTYPE 0.9", global(&Global::flowType), 0},
      {"# TIMESTEP", "FLOWTYPE 1\nSOLVERTYPE 1.9", global(&Global::solverType), 1},
      {"# TIMESTEP", "PRECONDON 0.9", global(&Global::precondOn), 0},
      {"# MULTIGRID", "CYCLE 0.9", global(&Global::mgCycle), 0},
      {"# MULTIGRID", "CYCLE 1.1", global(&Global::mgCycle), 0},
      {"# MULTIGRID", "CYCLE 1.9", global(&Global::mgCycle), 0},
      {"# MULTIGRID", "CYCLE 2.1", global(&Global::mgCycle), 0},
      {"# FORMATS", "GRID 0.9", global(&Global::gridFormat), DATA_FORMAT_ASCII},
      {"# FORMATS", "SOLUTION 0.9", global(&Global::solutionFormat), DATA_FORMAT_ASCII},
      {"# FORMATS", "CONVER 0.9", global(&Global::converFormat), PLOT_FORMAT_TECPLOT},
      {"# FORMATS", "PROBE 0.9", global(&Global::probeFormat), PLOT_FORMAT_TECPLOT},
      {"# FORMATS", "THRUST 0.9", global(&Global::thrustFormat), PLOT_FORMAT_TECPLOT},
      {"# FORCES", "TYPE 0.9", global(&Global::forcesType), 0},
      {"# FORCES", "TYPE 1.1", global(&Global::forcesType), 0},
      {"# FORCES", "TYPE 1.9", global(&Global::forcesType), 0},
      {"# THRUST", "TYPE 1.1", global(&Global::thrustType), 0},
      {"# THRUST", "TYPE 1.9", global(&Global::thrustType), 0},
      {"# THRUST", "PLANE 1.1", global(&Global::thrustPlane), 2},
      {"# THRUST", "PLANE 2.1", global(&Global::thrustPlane), 3},
      {"# GRIDMOTION", "TYPE 0.9", global(&Global::gridMotionType), 0},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.section + " " + s.line);
    std::string before;
    if (s.section == "# TURBULENCE") before = "# FLOWMODEL\nMODEL 1\n#\n";
    EXPECT_EQ(s.field(read(before + s.section + "\n" + s.line + "\n#\n")), s.expected);
  }
}

TEST_F(UserInput, TimestepConversions) {
  // timedis is derived from the other two. Flow type 0 forces solver type 1 and gives 1; with flow
  // type 1, solver type 1 gives 2 and solver type 2 gives 1.
  auto scheme = [](int flowType, int solverType, int timedis) {
    return [=](const Global& g) {
      EXPECT_EQ(g.flowType, flowType);
      EXPECT_EQ(g.solverType, solverType);
      EXPECT_EQ(g.timedis, timedis);
    };
  };
  runCases({
               {"# TIMESTEP\nFLOWTYPE 0\nSOLVERTYPE 2\n#\n", scheme(0, 1, 1)},
               {"# TIMESTEP\nFLOWTYPE 1\nSOLVERTYPE 1\n#\n", scheme(1, 1, 2)},
               {"# TIMESTEP\nFLOWTYPE 1\nSOLVERTYPE 2\n#\n", scheme(1, 2, 1)},
               {"# TIMESTEP\nFLOWTYPE 0.91\n#\n", scheme(1, 1, 2)},
               // The flow type of an earlier occurrence decides.
               {"# TIMESTEP\nFLOWTYPE 1\n#\n# TIMESTEP\nSOLVERTYPE 2\n#\n", scheme(1, 2, 1)},
               {"# TIMESTEP\nORDER 1\n#\n", [](const Global& g) { EXPECT_EQ(g.timeOrder, 2); }},
               {"# TIMESTEP\nORDER 3\n#\n", [](const Global& g) { EXPECT_EQ(g.timeOrder, 3); }},
               {"# TIMESTEP\nWRIITER 0\nMAXITER -20\nSTARTITER 2.5\nTIMESCHEME 4\n#\n",
                [](const Global& g) {
                  // Iteration numbers are stored as rounded magnitudes: 2.5 becomes 3 and -20
                  // becomes 20. An output interval of 0 is raised to 1.
                  EXPECT_EQ(g.wriIter, 1);
                  EXPECT_EQ(g.maxIter, 20);
                  EXPECT_EQ(g.iter, 3);
                }},
               {"# TIMESTEP\nTIMESTEP -2e-6\nMAXTIME 1e-3\nWRITIME 2e-4\nPRNTIME 3e-5\nPRNITER 10\n"
                "STARTTIME 1e-4\nMAXSUBITER 0\nTOLSUBITER -1e-3\nPRECONDON 1\nPRECONDCOEF -2\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.timeStep, 2e-6);
                  EXPECT_EQ(g.maxTime, 1e-3);
                  EXPECT_EQ(g.wriTime, 2e-4);
                  EXPECT_EQ(g.prnTime, 3e-5);
                  EXPECT_EQ(g.prnIter, 10);
                  EXPECT_EQ(g.startTime, 1e-4);
                  // At least one subiteration is kept, so 0 becomes 1; the time step, the
                  // tolerance and the coefficient lose their minus sign.
                  EXPECT_EQ(g.maxSubIter, 1);
                  EXPECT_EQ(g.tolSubIter, 1e-3);
                  EXPECT_EQ(g.precondOn, 1);
                  EXPECT_EQ(g.precondCoef, 2.0);
                }},
           });
}

TEST_F(UserInput, RegionSectionConversions) {
  // K4INV is the reciprocal of k4: 64 gives 1 / 64 = 0.015625. Zero and negative input give 0, and
  // 1e-12, whose reciprocal would be 1e12, is held at 1e10.
  auto r1 = [](auto field, auto expected) {
    return [=](const Global& g) { EXPECT_EQ(g.regions[0].*field, expected); };
  };
  runCases({
               {"# NUMERICS\nK4INV 64\n#\n", r1(&Region::k4, 0.015625)},
               {"# NUMERICS\nK4INV 0\n#\n", r1(&Region::k4, 0.0)},
               {"# NUMERICS\nK4INV -5\n#\n", r1(&Region::k4, 0.0)},
               {"# NUMERICS\nK4INV 1e-12\n#\n", r1(&Region::k4, 1e10)},
               {"# NUMERICS\nDISCR 0.1\n#\n", r1(&Region::discr, 1)},
               {"# NUMERICS\nDISCR 0.09\n#\n", r1(&Region::discr, 0)},
               {"# NUMERICS\nORDER 1.1\n#\n", r1(&Region::order, 2)},
               {"# NUMERICS\nORDER 1.09\n#\n", r1(&Region::order, 1)},
               {"# NUMERICS\nSMOOCF -0.5\nCFL -7\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.regions[0].smoocf, -0.5);
                  EXPECT_EQ(g.regions[0].cfl, 7.0);
                }},
               {"# NUMERICS\nPSWTYPE 0.5\nPSWOMEGA -0.25\nLIMFAC 3\nENTROPY -0.1\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.regions[0].pswitch, 1);
                  EXPECT_EQ(g.regions[0].pswOmega, 0.25);
                  EXPECT_EQ(g.regions[0].limfac, 3.0);
                  EXPECT_EQ(g.regions[0].entropy, 0.1);
                }},
               {"# FLOWMODEL\nMOVEGRID 0.09\n#\n", r1(&Region::movingGrid, 0)},
               {"# FLOWMODEL\nMOVEGRID 0.11\nMODEL 0.91\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.regions[0].movingGrid, 1);
                  EXPECT_EQ(g.regions[0].flowModel, 1);
                }},
               {"# VISCMODEL\nMODEL 1.5\n#\n", r1(&Region::viscModel, 2)},
               {"# VISCMODEL\nMODEL -1.5\n#\n", r1(&Region::viscModel, -2)},
               {"# VISCMODEL\nMODEL 0.49\nREFTEMP -300\nSUTHCOEF 120\n#\n",
                [](const Global& g) {
                  // This MODEL is rounded and not compared with thresholds: 0.49 gives 0, 1.5
                  // gives 2 and -1.5 gives -2, halves going away from zero.
                  EXPECT_EQ(g.regions[0].viscModel, 0);
                  EXPECT_EQ(g.regions[0].refTemp, 300.0);
                  EXPECT_EQ(g.regions[0].suthCoef, 120.0);
                }},
           });
}

TEST_F(UserInput, TurbulenceSettingsFollowTheFirstRegionOfTheRange) {
  // The first three values are the turbCfl of regions 1 to 3. CFL 9 is taken when the model in
  // force is 2, whether it was set in the same section or, as in the third case, in an earlier
  // one. With TURBMODEL 1, or a range that selects no region, the default 5.0 stays and turbOn is
  // 0.
  auto turbCfl = [](double a, double b, double c, int turbOn) {
    return [=](const Global& g) {
      EXPECT_EQ(g.regions[0].turbCfl, a);
      EXPECT_EQ(g.regions[1].turbCfl, b);
      EXPECT_EQ(g.regions[2].turbCfl, c);
      EXPECT_EQ(g.turbOn, turbOn);
    };
  };
  runCases({
               {"# TURBULENCE\nREGION 1 2\nTURBMODEL 1\nCFL 9\n#\n", turbCfl(5.0, 5.0, 5.0, 0)},
               {"# TURBULENCE\nREGION 1 2\nTURBMODEL 2\nCFL 9\n#\n", turbCfl(9.0, 9.0, 5.0, 1)},
               {"# TURBULENCE\nREGION 2 2\nTURBMODEL 2\n#\n# TURBULENCE\nREGION 2 2\nCFL 9\n#\n",
                turbCfl(5.0, 9.0, 5.0, 1)},
               {"# TURBULENCE\nREGION 4 4\nTURBMODEL 2\nCFL 9\n#\n", turbCfl(5.0, 5.0, 5.0, 0)},
               {"# TURBULENCE\nTURBMODEL 1\nTURBITER 3\n#\n",
                [](const Global& g) { EXPECT_EQ(g.turbIter, 5); }},
               {"# TURBULENCE\nTURBMODEL 2\nTURBITER 0.2\nSMOOCF -0.4\nENTRLIN -10\n#\n",
                [](const Global& g) {
                  // 0.2 is raised to the minimum of 1. In the case before, TURBMODEL 1 makes the
                  // reader ignore TURBITER 3, so the default 5 stays.
                  EXPECT_EQ(g.turbIter, 1);
                  EXPECT_EQ(g.regions[2].turbModel, 2);
                  EXPECT_EQ(g.regions[2].turbSmoocf, -0.4);
                  EXPECT_EQ(g.regions[2].entrLin, 10.0);
                }},
           });
}

TEST_F(UserInput, ProbesAndReference) {
  runCases({
               {"# PROBE\nNUMBER 2\n3 10 4 1.6\n1 -2 2 2\n#\nOPENCLOSE 1\nWRIITER 0\nWRITIME -1e-4\n#\n",
                [](const Global& g) {
                  ASSERT_EQ(g.nProbes, 2);
                  // The table has one line of four numbers per probe, stored as rounded
                  // magnitudes: 1.6 becomes 2 and -2 becomes 2. Its own "#" ends the table, the
                  // keys after it still belong to the section, and a second "#" ends that.
                  const int expected[2][4] = {{3, 10, 4, 2}, {1, 2, 2, 2}};
                  for (int n = 1; n <= 2; ++n)
                    for (int c = 1; c <= 4; ++c) EXPECT_EQ(g.probes(n, c), expected[n - 1][c - 1]);
                  EXPECT_EQ(g.probeOpenClose, 1);
                  EXPECT_EQ(g.probeWriIter, 1);
                  EXPECT_EQ(g.probeWriTime, 1e-4);
                }},
               // A section without a table leaves a later one free to define probes.
               {"# PROBE\n#\n#\n# PROBE\nNUMBER 1\n1 1 1 1\n#\n#\n",
                [](const Global& g) { EXPECT_EQ(g.nProbes, 1); }},
               {"# REFERENCE\nPRESS 2e5\n#\n",
                [](const Global& g) {
                  // reNum does not depend on the pressure, so PRESS changes mInfty alone: 100 /
                  // sqrt(2e5 * 1.4 / 1.225) is about 0.209. The velocity, gamma and density in it
                  // are the defaults.
                  EXPECT_EQ(g.reNum, 6882022.4719101135);
                  EXPECT_EQ(g.mInfty, 100.0 / std::sqrt(2e5 * 1.4 / 1.225));
                }},
               {"# REFERENCE\nABSVEL -50\nDENS 1\nCP 1000\nGAMMA 1.3\nLENGTH 2\nVISCLAM 1e-5\nPRLAM 0.7\n"
                "PRTURB 0.8\nSCNLAM 0.3\nSCNTURB 0.6\n#\n",
                [](const Global& g) {
                  EXPECT_EQ(g.absVel, 50.0);
                  EXPECT_EQ(g.cp, 1000.0);
                  EXPECT_EQ(g.gamma, 1.3);
                  EXPECT_EQ(g.scnTurb, 0.6);
                  // The brackets fix the order of the operations, since EXPECT_EQ leaves no room
                  // for a different rounding. 50 * 1 * 2 / 1e-5 is about 1e7.
                  EXPECT_EQ(g.reNum, ((50.0 * 1.0) * 2.0) / 1e-5);
                  EXPECT_EQ(g.mInfty, 50.0 / std::sqrt((1e5 * 1.3) / 1.0));
                }},
           });
}

TEST_F(UserInput, DefaultsMatchTheirFormulas) {
  Global& d = read("");
  EXPECT_EQ(d.reNum, ((d.absVel * d.dens) * d.length) / d.visc);
  EXPECT_EQ(d.mInfty, d.absVel / std::sqrt((d.press * d.gamma) / d.dens));
  // The default is the single-precision 0.1 widened to double, about 0.1000000015, which is not
  // equal to the double 0.1.
  EXPECT_EQ(d.mgSmoocf, static_cast<double>(0.1f));
}

TEST_F(UserInput, Errors) {
  struct ErrorCase {
    std::string rin;
    int code;
    std::string text;
  };
  // Error 22 covers a section without its closing "#", a key without a value and a REGION line
  // with one number. The limit on integers applies to the rounded value: 2147483647.4 becomes
  // 2147483647, the largest 32-bit int, and passes with code 0, whereas 3e9 stops with 90. A
  // number out of range in the probe table is reported under NUMBER, the key that opens the table.
  const ErrorCase cases[] = {
      {"# NUMERICS\nCFL 3\n", 22, "cannot read from file."},
      {"# NUMERICS\nCFL\n#\n", 22, "cannot read from file."},
      {"# NUMERICS\nREGION 2\n#\n", 22, "cannot read from file."},
      {"# PROBE\nNUMBER 1\n1 1 1 1\n#\n#\n# PROBE\n#\n#\n", 27, "probe(s) already specified."},
      {"# PROBE\nNUMBER 1\n1 1 1\n#\n#\n", 22, "cannot read from file."},
      {"# TIMESTEP\nMAXITER 3e9\n#\n", 90, "quantity out of range: MAXITER"},
      {"# TIMESTEP\nMAXITER 2147483647.4\n#\n", 0, ""},
      {"# VISCMODEL\nMODEL -3e9\n#\n", 90, "quantity out of range: MODEL"},
      {"# PROBE\nNUMBER 1\n1 1 1 1e12\n#\n#\n", 90, "quantity out of range: NUMBER"},
  };
  for (const ErrorCase& c : cases) {
    test::Stop s = stopOf([&] { read(c.rin); });
    EXPECT_EQ(s.code, c.code) << c.rin;
    EXPECT_EQ(test::keepsTextAndNamesFile(s.text, c.text, "case.rin"), "") << c.rin;
  }
}

TEST_F(UserInput, MissingFileNamesTheFile) {
  // read() would write case.rin and set its own case name, so the steps are done here without it.
  g = test::topologyCase({{}});
  setDefaults(g);
  g.inputDir = dir.path.string() + "/";
  g.casename = "wing";
  test::Stop s = stopOf([&] { readInputFile(g); });
  EXPECT_EQ(s.code, 20);
  EXPECT_EQ(s.text, "cannot open file. File: " + dir.path.string() + "/wing.rin");
}

}  // namespace
}  // namespace vorn
