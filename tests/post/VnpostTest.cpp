// Golden tests of vnpost: console output, plot files and error stops of whole runs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "Format.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// Walls all round two regions of 1 x 1 x 1 and 2 x 1 x 1 unit cells side by
// side along x.
const CaseGrid kTwoRegions = [] {
  CaseGrid cg;
  addBlock(cg, boxBlock(1, 1, 1, 1.0, 0.0), {60, 60, 60, 60, 60, 60});
  addBlock(cg, boxBlock(2, 1, 1, 1.0, 1.0), {60, 60, 60, 60, 60, 60});
  return cg;
}();

std::string vnpost(const std::string& args) { return program("vnpost") + " " + args; }

std::string banner() { return bannerOf("vnpost_usage"); }

// Banner, start-up lines and one line per region of a run without control file.
std::string consoleOf(int postType, int nRegions) {
  std::string s = banner() + "Reading region topology ...\nReading user input ...\nSetting up grid levels ...\n";
  s += postType == 1 ? "Reading grid and writing plot file ...\n" : "Reading grid+solution and writing plot file ...\n";
  for (int r = 1; r <= nRegions; ++r) s += fortranFormat("(A,I5.5)", {"  - region ", r});
  return s + "\nFinished.\n";
}

// The case with a uniform steady solution at iteration 0.
void makeCase(const fs::path& dir, const CaseGrid& regions, const std::string& rin = "", const FlowState& state = {}) {
  writePlotCase(dir, "box", regions, rin, uniformState(state));
}

TEST(Vnpost, MissingArgumentPrintsBannerAndUsage) {
  TempDir dir;
  const std::string usage = readFile(dataDir() / "vnpost_usage" / "usage.txt");
  for (const std::string args : {"", "box 2 2 1", "box 2 2 ' ' 0", "' ' 2 2 1 0"}) {
    SCOPED_TRACE(args);
    const RunResult r = run(vnpost(args), dir.path);
    EXPECT_EQ(r.out, usage);
    EXPECT_EQ(r.status, 1);
  }
}

// A time with a decimal comma ("0,6", of which the 0 alone would be read) is
// refused as the readers refuse it.
TEST(Vnpost, ArgumentThatIsNoNumberEndsWithStatus2) {
  TempDir steady, unsteady;
  makeCase(steady.path, kTwoRegions);
  makeCase(unsteady.path, kTwoRegions, "# TIMESTEP\nFLOWTYPE 1\n#\n");
  struct Case {
    std::string args;
    std::string name;  // what the message says
    bool timeAccurate = false;
  };
  const Case cases[] = {
      {"box x 2 1 0", "<type>"},
      {"box 2 - 1 0", "<format>"},
      {"box 2 2 a 0", "<level>"},
      {"box 2 2 1 1.5", "<time/iter>"},
      {"box 2 2 1 ten", "<time/iter>"},
      {"box 2 2 1 ,0", "<time/iter>"},  // a value that begins with a comma
      {"box 2 2 1 4,000", "\"4,000\": an iteration number is expected"},
      {"box 2 2 1 0,6", "\"0,6\": a time is expected (the decimal mark is a point)", true},
      {"box 2 2 1 0,00004", "\"0,00004\": a time is expected (the decimal mark is a point)", true},
      {"box 2 2 1 ,5", "\",5\": a time is expected", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path& dir = c.timeAccurate ? unsteady.path : steady.path;
    const RunResult r = run("(" + vnpost(c.args) + " 2>err.txt)", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(readFile(dir / "err.txt").find(c.name), std::string::npos) << readFile(dir / "err.txt");
    EXPECT_EQ(r.out.find("Finished."), std::string::npos);
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos);
  }
}

TEST(Vnpost, GridPlotFileHoldsOneZonePerRegion) {
  TempDir dir;
  makeCase(dir.path, kTwoRegions);
  const RunResult r = run(vnpost("box 1 2 1 7"), dir.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, consoleOf(1, 2));
  EXPECT_EQ(readFile(dir.path / "box_000007.tec"), readFile(dataDir() / "vnpost_grid" / "box_000007.tec"));
}

// Every node of a uniform solution shows the state.
TEST(Vnpost, UniformSolutionGivesTheStateAtEveryNode) {
  struct Case {
    std::string label;
    std::string rin;
    FlowState state;
    std::vector<std::string> extraNames;
    std::vector<double> extraValues;
  };
  const Case cases[] = {
      {"defaults", "", FlowState{}, {}, {}},
      {"other state", "", FlowState{0.9, 50.0, -20.0, 10.0, 8.0e4}, {}, {}},
      {"fixed laminar viscosity",
       "# FLOWMODEL\nMODEL 1\n#\n# VISCMODEL\nMODEL 1\n#\n# REFERENCE\nVISCLAM 2.5e-5\n#\n",
       FlowState{},
       {"\"viscosity [kg/ms]\""},
       {2.5e-5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    makeCase(dir.path, kTwoRegions, c.rin, c.state);
    const RunResult r = run(vnpost("box 2 2 1 0"), dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, consoleOf(2, 2));

    std::string flow = flowColumns(c.state);
    for (const double v : c.extraValues) flow += " " + formatE(v, 13, 6, 1);

    const std::vector<std::string> lines = linesOf(readFile(dir.path / "box_000000.tec"));
    ASSERT_EQ(lines.size(), 2u + 1 + 8 + 1 + 12);
    std::string vars =
        "VARIABLES=\"x\", \"y\", \"z\", \"density [kg/m^3]\", \"u [m/s]\", \"v [m/s]\", \"w [m/s]\", "
        "\"pressure [Pa]\", \"temperature [K]\", \"Mach number\"";
    for (const std::string& n : c.extraNames) vars += ", " + n;
    EXPECT_EQ(lines[1], vars);
    int nodes = 0;
    for (const std::string& line : lines) {
      if (line.rfind("  ", 0) != 0) continue;
      ++nodes;
      EXPECT_EQ(line.substr(3 * 14), flow) << line;
    }
    EXPECT_EQ(nodes, 20);
  }
}

// The initial solution of vnprep, steady or unsteady, is found and shows the
// state of the case's initial-flow section at every node.
TEST(Vnpost, ReadsTheInitialSolutionOfVnprep) {
  const std::string initflow = "# INITFLOW\nVELX 30.0\nVELY -5.0\nVELZ 2.0\nPRESS 9.0e4\nDENS 1.1\n#\n";
  struct Case {
    std::string rin, timeArg, plotFile;
  };
  const Case cases[] = {
      {initflow, "0", "box_000000.tec"},
      {initflow + "# TIMESTEP\nFLOWTYPE 1\n#\n", "0.0", "box_0.00000E+00.tec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotFile);
    TempDir dir;
    writeCaseInput(dir.path, "box", kTwoRegions, c.rin);
    ASSERT_EQ(run(program("vnprep") + " box 1", dir.path).status, 0);
    const RunResult r = run(vnpost("box 2 2 1 " + c.timeArg), dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string flow = flowColumns(FlowState{1.1, 30.0, -5.0, 2.0, 9.0e4});
    int nodes = 0;
    for (const std::string& line : linesOf(readFile(dir.path / c.plotFile))) {
      if (line.rfind("  ", 0) != 0) continue;
      ++nodes;
      EXPECT_EQ(line.substr(3 * 14), flow) << line;
    }
    EXPECT_EQ(nodes, 20);
  }
}

TEST(Vnpost, Lumo3dFileHeaderAndZoneHeaders) {
  TempDir dir;
  makeCase(dir.path, kTwoRegions);
  const RunResult r = run(vnpost("box 2 1 1 0"), dir.path);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, consoleOf(2, 2));
  const std::vector<std::string> lines = linesOf(readFile(dir.path / "box_000000.l3d"));
  const std::vector<std::string> header = {"box (iteration:      0)",
                                           "1",
                                           "Flow Domain",
                                           "    2 10",
                                           "x [m]",
                                           "y [m]",
                                           "z [m]",
                                           "density [kg/m^3]",
                                           "u [m/s]",
                                           "v [m/s]",
                                           "w [m/s]",
                                           "pressure [Pa]",
                                           "temperature [K]",
                                           "Mach number",
                                           "     2     2     2",
                                           "0 0 0 0 0",
                                           "  0",
                                           "Region 00001"};
  ASSERT_EQ(lines.size(), header.size() + 8 + 4 + 12);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 18), header);
  const std::vector<std::string> zone2 = {"     3     2     2", "0 0 0 0 0", "  0", "Region 00002"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 26, lines.begin() + 30), zone2);
  EXPECT_EQ(lines[18].size(), 10u * 14);
}

// Steady files carry the iteration in six digits, unsteady ones the time; the
// solution file read carries the same stamp. Beyond six digits the title
// widens as the stamp does.
TEST(Vnpost, FileNamesAndTitlesCarryTheIterationOrTime) {
  struct Case {
    std::string rin, timeArg, solution, tec, tecTitle, l3d, l3dTitle;
    double headerTime;
  };
  const Case cases[] = {
      {"", "1500", "box.rsoa_001500", "box_001500.tec", "TITLE=\"box (iteration:   1500)\"", "box_001500.l3d",
       "box (iteration:   1500)", 0.0},
      {"", "1234567", "box.rsoa_1234567", "box_1234567.tec", "TITLE=\"box (iteration: 1234567)\"",
       "box_1234567.l3d", "box (iteration: 1234567)", 0.0},
      {"# TIMESTEP\nFLOWTYPE 1\n#\n", "0.0025", "box.rsoa_2.50000E-03", "box_2.50000E-03.tec",
       "TITLE=\"box (time: 2.50000E-03)\"", "box_2.50000E-03.l3d", "box (time: 2.50000E-03)", 0.0025},
      {"# TIMESTEP\nFLOWTYPE 1\n#\n", "0", "box.rsoa_0.00000E+00", "box_0.00000E+00.tec",
       "TITLE=\"box (time: 0.00000E+00)\"", "box_0.00000E+00.l3d", "box (time: 0.00000E+00)", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tec);
    TempDir dir;
    writeCaseInput(dir.path, "box", kTwoRegions, c.rin);
    writeFile(dir.path / c.solution,
              solutionText(kTwoRegions, uniformState(FlowState{}), {.header = c.headerTime}));

    RunResult r = run(vnpost("box 2 2 1 " + c.timeArg), dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, consoleOf(2, 2));
    EXPECT_EQ(linesOf(readFile(dir.path / c.tec)).at(0), c.tecTitle);

    r = run(vnpost("box 2 1 1 " + c.timeArg), dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(linesOf(readFile(dir.path / c.l3d)).at(0), c.l3dTitle);
  }
}

// A solution that does not exist: the error names the stamps of the case's
// solution files of the user input's format, in the order of their
// iterations or times, and cuts a long list. A name whose end reads as a
// number but is no stamp the solver writes is not listed.
TEST(Vnpost, MissingSolutionNamesTheStampsFound) {
  struct Case {
    std::string label;
    std::string rin;
    std::vector<std::string> files;
    std::string args;
    std::string expected;  // the error's text after "File: "
  };
  std::vector<std::string> many;
  for (int i = 0; i <= 14; ++i) many.push_back("box.rsoa_" + std::string(i < 10 ? "00000" : "0000") + std::to_string(i));
  const Case cases[] = {
      {"steady",
       "",
       {"box.rsoa_000250", "box.rsoa_000000", "box.rsoa_001000", "box.rsob_000300", "boxer.rsoa_000300",
        "box.rsoa_000400.part", "box.rsoa_0x10", "box.rsoa_inf", "box.rsoa_nan", "box.rsoa_1e3", "box.rsoa_0000500",
        "box.rsoa_+00600", "box.rsoa_2.00000E-04"},
       "box 2 2 1 300",
       "./box.rsoa_000300 (solutions found: 000000, 000250, 001000)"},
      {"unsteady, by time",
       "# TIMESTEP\nFLOWTYPE 1\n#\n",
       {"box.rsoa_2.00000E-04", "box.rsoa_1.00000E-03", "box.rsoa_0.00000E+00", "box.rsoa_nan", "box.rsoa_1e-4",
        "box.rsoa_000100", "box.rsoa_3.0E-04", "box.rsoa_0x1p-12"},
       "box 2 2 1 5e-4",
       "./box.rsoa_5.00000E-04 (solutions found: 0.00000E+00, 2.00000E-04, 1.00000E-03)"},
      {"none of the format",
       "# FORMATS\nSOLUTION 1\n#\n",
       {"box.rsoa_000000"},
       "box 2 2 1 0",
       "./box.rsob_000000 (no solution file box.rsob_* found)"},
      {"a long list", "", many, "box 2 1 1 99",
       "./box.rsoa_000099 (solutions found: 000000, 000001, 000002, 000003, 000004, 000005, 000006, 000007, 000008, "
       "000009, ..., 000014)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeCaseInput(dir.path, "box", kTwoRegions, c.rin);
    for (const std::string& f : c.files) writeFile(dir.path / f, "");
    const RunResult r = run(vnpost(c.args), dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - cannot open file. File: " + c.expected);
  }
}

TEST(Vnpost, ErrorsOfLevelAndSolutionFile) {
  const std::string pad(256, ' ');
  struct Case {
    std::string label;
    std::string rin;
    double gridTime;
    std::string solution;  // file written
    SolutionLayout layout;
    std::string args;
    std::string expected;  // the error line
  };
  const Case cases[] = {
      {"level above the levels of the case", "", 0.0, "box.rsoa_000000", {}, "box 2 2 3 0",
       "ERROR (proc. 00000) - no such grid level possible. Grid level= 3 (max. level= 1)."},
      {"missing solution file", "", 0.0, "box.rsoa_000000", {}, "box 2 2 1 10",
       "ERROR (proc. 00000) - cannot open file. File: ./box.rsoa_000010 (solutions found: 000000)"},
      {"region number", "", 0.0, "box.rsoa_000000", {.region1Record = {2, 1, 1, 1, 2}}, "box 2 2 1 0",
       "ERROR (proc. 00000) - got different region number from file. File: ./box.rsoa_000000"},
      {"cell counts", "", 0.0, "box.rsoa_000000", {.region1Record = {1, 3, 1, 1, 2}}, "box 2 2 1 0",
       "ERROR (proc. 00000) - grid dimensions not the same as in topology file. "
       "Region     1, ipc=      3, jpc=      1, kpc=      1. File: ./box.rsoa_000000, grid level 1 of the topology: 1 x 1 "
       "x 1 cells."},
      {"dummy layers", "", 0.0, "box.rsoa_000000", {.region1Record = {1, 1, 1, 1, 3}}, "box 2 2 1 0",
       "ERROR (proc. 00000) - solution file contains different number of dummy cells. "
       "Region     1, # dummy cells= 3 but should be= 2."},
      {"time of the grid differs", "# TIMESTEP\nFLOWTYPE 1\n#\n", 0.001, "box.rsoa_2.00000E-03", {.header = 0.002},
       "box 2 2 1 0.002",
       "ERROR (proc. 00000) - wrong physical time in solution file. " +
           ("Time in file is=  2.00000E-03 but it should be=  1.00000E-03." + pad).substr(0, 256) +
           " File: ./box.rsoa_2.00000E-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    writeCaseInput(dir.path, "box", kTwoRegions, c.rin, c.gridTime);
    writeFile(dir.path / c.solution, solutionText(kTwoRegions, uniformState(FlowState{}), c.layout));
    const RunResult r = run(vnpost(c.args), dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(errorLine(r.out), c.expected);
    EXPECT_EQ(r.out.find("Finished."), std::string::npos);
    // A plot file opened before the error is not left behind half written.
    EXPECT_EQ(plotFilesIn(dir.path), std::vector<std::string>{});
  }
}

// A gas without specific heat ("CP" 0, or so small that it reads as 0, or
// that the reference temperature cannot be squared) or with a ratio of
// specific heats not above 1 is refused as vnsolv refuses it; a solution whose values make no sense (no
// density, negative pressure) stops at the first value that is no number,
// naming the variable and the file, whichever plot file it would go to. No
// plot file is left behind.
TEST(Vnpost, GasWithoutSpecificHeatAndValuesThatAreNoNumbersAreRefused) {
  struct Case {
    const char* label;
    std::string rin;
    FlowState state;
    std::string control;  // control file, none when empty
    std::string args;
    std::string expected;  // the error line after "quantity out of range: "
  };
  const std::string line = "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 1\nINDEX2 1\nCPCOEF 1\n#\n";
  const std::string surface = "# SURFACE\nREGION 2 2\nPATCH 1 1\nCFRICT 0\nYPLUS 0\n#\n";
  const std::string reference = ". File: ./box.rin, section # REFERENCE";
  const std::string cp = "CP not a positive number" + reference + ", key CP";
  const std::string gamma = "GAMMA not above 1" + reference + ", key GAMMA";
  const std::string temperature =
      "reference temperature PRESS / (DENS R), R = CP (GAMMA - 1) / GAMMA, too large to compute with" + reference;
  const Case cases[] = {
      {"CP 0", "# REFERENCE\nCP 0.0\n#\n", {}, "", "box 2 2 1 0", cp},
      {"CP 1e-400", "# REFERENCE\nCP 1e-400\n#\n", {}, "", "box 1 1 1 0", cp},
      {"CP 1e-300", "# REFERENCE\nCP 1e-300\n#\n", {}, "", "box 2 2 1 0", temperature},
      {"GAMMA 1", "# REFERENCE\nGAMMA 1.0\n#\n", {}, "", "box 2 2 1 0", gamma},
      {"GAMMA 0.5", "# REFERENCE\nGAMMA 0.5\n#\n", {}, "", "box 1 1 1 0", gamma},
      {"no density, Tecplot volume", "", {.rho = 0.0}, "", "box 2 2 1 0",
       "u [m/s] not a finite number. File: box_000000.tec"},
      {"negative pressure, Lumo3D volume", "", {.p = -1.0e5}, "", "box 2 1 1 0",
       "Mach number not a finite number. File: box_000000.l3d"},
      {"negative pressure, Tecplot surface", "", {.p = -1.0e5}, surface, "box 2 2 1 0 plot.ctl",
       "Mach number not a finite number. File: box_surf002_0001_000000.tec"},
      {"no density, Lumo2D line", "", {.rho = 0.0}, line, "box 2 1 1 0 plot.ctl",
       "u [m/s] not a finite number. File: box_line01_000000.l2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    makeCase(dir.path, kTwoRegions, c.rin, c.state);
    if (!c.control.empty()) writeFile(dir.path / "plot.ctl", c.control);
    const RunResult r = run(vnpost(c.args), dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - quantity out of range: " + c.expected);
    EXPECT_EQ(r.out.find("Finished."), std::string::npos);
    EXPECT_EQ(plotFilesIn(dir.path), std::vector<std::string>{});
  }
}

// A plot file is written under a temporary name of its own (the name, the
// process number and ".part") and renamed when complete.
TEST(Vnpost, PlotFileThatCannotBeOpenedOrWritten) {
  enum Obstacle { PART_IS_DIRECTORY, NO_ROOM, NAME_IS_DIRECTORY };
  struct Case {
    std::string label;
    std::string args, plotFile;
    Obstacle obstacle;
    std::string expected;
  };
  const Case cases[] = {
      {"Tecplot file not openable", "box 1 2 1 0", "box_000000.tec", PART_IS_DIRECTORY,
       "ERROR (proc. 00000) - cannot open file. File: box_000000.tec. Cannot create box_000000.tec.<pid>.part: a directory has "
       "that name."},
      {"Lumo3D file not openable", "box 1 1 1 0", "box_000000.l3d", PART_IS_DIRECTORY,
       "ERROR (proc. 00000) - cannot open file. File: box_000000.l3d. Cannot create box_000000.l3d.<pid>.part: a directory has "
       "that name."},
      {"Tecplot file not written", "box 2 2 1 0", "box_000000.tec", NO_ROOM,
       "ERROR (proc. 00000) - cannot write to file. File: box_000000.tec: File too large"},
      {"Lumo3D file not written", "box 2 1 1 0", "box_000000.l3d", NO_ROOM,
       "ERROR (proc. 00000) - cannot write to file. File: box_000000.l3d: File too large"},
      {"directory under the Tecplot file's name", "box 2 2 1 0", "box_000000.tec", NAME_IS_DIRECTORY,
       "ERROR (proc. 00000) - cannot open file. File: box_000000.tec (a directory, not a file to write)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    makeCase(dir.path, kTwoRegions);
    if (c.obstacle == NAME_IS_DIRECTORY) fs::create_directory(dir.path / c.plotFile);
    const RunResult r = run((c.obstacle == NO_ROOM             ? noRoomToWrite()
                             : c.obstacle == PART_IS_DIRECTORY ? test::blockTemporaryName(c.plotFile)
                                                               : "") +
                                vnpost(c.args),
                            dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(test::anyProcessNumber(errorLine(r.out)), c.expected);
    EXPECT_EQ(r.out.find("Finished."), std::string::npos);
    // What the run wrote is gone; what was there before stays.
    int parts = 0;
    for (const auto& e : fs::directory_iterator(dir.path)) parts += e.path().extension() == ".part";
    EXPECT_EQ(parts, c.obstacle == PART_IS_DIRECTORY ? 1 : 0);
    EXPECT_EQ(fs::exists(dir.path / c.plotFile), c.obstacle == NAME_IS_DIRECTORY);
  }
}

// A reader of the Tecplot format loads the file and finds every zone, node and
// variable (coordinates aside).
TEST(Vnpost, TecplotFileLoadsInVtkReader) {
  struct Case {
    std::string rin;
    int arrays;
  };
  const Case cases[] = {{"", 7}, {"# FLOWMODEL\nMODEL 1\n#\n", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrays);
    TempDir dir;
    makeCase(dir.path, kTwoRegions, c.rin);
    ASSERT_EQ(run(vnpost("box 2 2 1 0"), dir.path).status, 0);
    const std::string script = std::string(VORN_SOURCE_DIR) + "/tests/post/tecplot_check.py";
    const RunResult check =
        run("(/usr/bin/python3 '" + script + "' box_000000.tec 20 2 " + std::to_string(c.arrays) + " 2>&1)", dir.path);
    EXPECT_EQ(check.status, 0) << check.out;
  }
}

}  // namespace
}  // namespace vorn::test
