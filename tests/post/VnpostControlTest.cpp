// Golden tests of vnpost with a control file: what each kind of entry writes
// in the Tecplot and the Lumo forms, and how the control file and the files
// it selects fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Two regions side by side along x: 2 x 2 x 2 and 3 x 2 x 2 unit cells, one
// patch per face (patch number = face number).
const CaseGrid kRegions = [] {
  CaseGrid cg;
  addBlock(cg, boxBlock(2, 2, 2, 1.0, 0.0), {60, 60, 70, 60, 60, 60});
  addBlock(cg, boxBlock(3, 2, 2, 1.0, 2.0), {60, 60, 70, 60, 60, 60});
  return cg;
}();

const std::string kViscous = "# FLOWMODEL\nMODEL 1\n#\n# VISCMODEL\nMODEL 1\n#\n# REFERENCE\nVISCLAM 1.8e-5\n#\n";

// A case "box" of the two regions in uniform flow and its control file plot.ctl.
void makeCase(const fs::path& dir, const std::string& control, const std::string& rin = kViscous) {
  writePlotCase(dir, "box", kRegions, rin, uniformState(FlowState{}));
  writeFile(dir / "plot.ctl", control);
}

RunResult vnpost(const fs::path& dir, const std::string& args) { return runProgram("vnpost", args, dir); }

// One entry of each kind: the volume of region 2, the surface of patch 3 of
// region 1 with skin friction and y+, a grid line along i through both
// regions with -Cp, and the cut of the plane x = 0.5, which only region 1
// reaches, with the grid surface k = 1, along j.
const std::string kEachKind =
    "Plots of a test.\n"
    "# VOLUME\nREGION 2 2\n#\n"
    "# SURFACE\nREGION 1 1\nPATCH 3 3\nCFRICT 1\nYPLUS 1\n#\n"
    "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 3\nCPCOEF 1\n#\n"
    "# COORDLINE\nREGION 1 2\nCOORD 1\nCOORDVAL 0.5\nDIRECT 2\nSURFACE 3\nINDEX 1\nCPCOEF 0\n#\n";

const std::string kTitle = "TITLE=\"box (iteration:      0)\"";
const std::string kTecFlow =
    "\"x\", \"y\", \"z\", \"density [kg/m^3]\", \"u [m/s]\", \"v [m/s]\", \"w [m/s]\", \"pressure [Pa]\", "
    "\"temperature [K]\", \"Mach number\"";
const Lines kLumoFlow = {"x [m]",         "y [m]",         "z [m]",           "density [kg/m^3]",
                         "u [m/s]",       "v [m/s]",       "w [m/s]",         "pressure [Pa]",
                         "temperature [K]", "Mach number"};

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(VnpostControl, EntriesOfEachKindInTheTecplotForm) {
  TempDir dir;
  makeCase(dir.path, kEachKind);
  const RunResult r = vnpost(dir.path, "box 2 2 1 0 plot.ctl");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Reading control file ...\nReading grid+solution and writing plot file ...\n"),
            std::string::npos);
  EXPECT_EQ(plotFilesIn(dir.path), (Lines{"box_000000.tec", "box_coord01_000000.tec", "box_line01_000000.tec",
                                          "box_surf001_0003_000000.tec"}));
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_000000.tec")),
            (Lines{kTitle, "VARIABLES=" + kTecFlow + ", \"viscosity [kg/ms]\"",
                   "ZONE T=\"00002\", I=     4, J=     3, K=     3, F=POINT", "<36 x 11>"}));
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_surf001_0003_000000.tec")),
            (Lines{kTitle,
                   "VARIABLES=" + kTecFlow + ", \"viscosity [kg/ms]\", \"skin friction coeff.\", \"y+\"",
                   "ZONE T=\"Region 0001, patch 003\", I=     3, J=     3, K=1, F=POINT", "<9 x 13>"}));
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_line01_000000.tec")),
            (Lines{kTitle, "VARIABLES=" + kTecFlow + ", \"-Cp\", \"viscosity [kg/ms]\"",
                   "ZONE T=\"Region 0001, line in I-direction at:     2,     3\", I=     3, F=POINT", "<3 x 12>",
                   "ZONE T=\"Region 0002, line in I-direction at:     2,     3\", I=     4, F=POINT", "<4 x 12>"}));
  // Region 2 lies beyond the plane and gets no zone.
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_coord01_000000.tec")),
            (Lines{kTitle, "VARIABLES=" + kTecFlow + ", \"viscosity [kg/ms]\"",
                   "ZONE T=\"Region 0001, line in J-direction at x:  5.000000E-01, K:   1\", I=     3, F=POINT",
                   "<3 x 11>"}));
}

TEST(VnpostControl, EntriesOfEachKindInTheLumoForm) {
  TempDir dir;
  makeCase(dir.path, kEachKind);
  const RunResult r = vnpost(dir.path, "box 2 1 1 0 plot.ctl");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(plotFilesIn(dir.path), (Lines{"box_000000.l3d", "box_coord01_000000.l2d", "box_line01_000000.l2d"}));
  const Lines head = {"box (iteration:      0)", "1", "Flow Domain"};
  // Region 1, which only the SURFACE entry selects, gets a volume zone too,
  // followed by the block of its patch with the two wall quantities.
  const Lines volume =
      head + Lines{"    2 11"} + kLumoFlow +
      Lines{"viscosity [kg/ms]", "     3     3     3", "0 0 0 0 0", "  1", "Region 00001", "<27 x 11>", " 2",
            "skin friction coeff.", "y+", "     0     2     0     0     0     2", "0 0 0", "Region 00001 patch 003",
            "<9 x 2>", "     4     3     3", "0 0 0 0 0", "  0", "Region 00002", "<36 x 11>"};
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_000000.l3d")), volume);
  const Lines line = head + Lines{"    2 12"} + kLumoFlow +
                     Lines{"neg. pressure coeff.", "viscosity [kg/ms]", "     3 0", "0 0 0",
                           "Region 00001 line in I-direction at     2,     3", "<3 x 12>", "     4 0", "0 0 0",
                           "Region 00002 line in I-direction at     2,     3", "<4 x 12>"};
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_line01_000000.l2d")), line);
  // Region 2 lies beyond the plane: its zone holds no point.
  const Lines coord = head + Lines{"    2 11"} + kLumoFlow +
                      Lines{"viscosity [kg/ms]", "     3 0", "0 0 0",
                            "Region 00001 line in J-direction at x=  5.000000E-01, K=   1", "<3 x 11>", "     0 0",
                            "0 0 0", "Region 00002 line in J-direction at x=  5.000000E-01, K=   1"};
  EXPECT_EQ(plotSkeleton(readFile(dir.path / "box_coord01_000000.l2d")), coord);
}

// With volume zones a Lumo3D file holds one zone per region that a VOLUME or
// SURFACE entry selects, whatever the number of entries, and each zone
// announces the patch blocks that follow it; without volume zones it counts
// only the regions with patch blocks. A Tecplot file gets one zone per
// VOLUME entry.
TEST(VnpostControl, ZonesAndPatchBlocksOfTheVolumeFile) {
  struct Case {
    std::string label, control, args, file;
    Lines skeleton;
  };
  const std::string twoVolumes =
      "# VOLUME\nREGION 1 1\n#\n# VOLUME\nREGION 1 1\n#\n"
      "# SURFACE\nREGION 2 2\nPATCH 5 6\nCFRICT 0\nYPLUS 0\n#\n";
  const std::string surfacesOnly =
      "# SURFACE\nREGION 2 2\nPATCH 5 6\nCFRICT 1\nYPLUS 0\n#\n"
      "# SURFACE\nREGION 1 1\nPATCH 9 9\nCFRICT 1\nYPLUS 1\n#\n";
  const Lines head = Lines{"box (iteration:      0)", "1", "Flow Domain"};
  const Lines names = kLumoFlow + Lines{"viscosity [kg/ms]"};
  const Case cases[] = {
      {"Lumo3D, volume zones", twoVolumes, "box 2 1 1 0 plot.ctl", "box_000000.l3d",
       head + Lines{"    2 11"} + names +
           Lines{"     3     3     3", "0 0 0 0 0", "  0", "Region 00001", "<27 x 11>", "     4     3     3",
                 "0 0 0 0 0", "  2", "Region 00002", "<36 x 11>", " 0", "     0     3     0     2     0     0",
                 "0 0 0", "Region 00002 patch 005", " 0", "     0     3     0     2     2     2", "0 0 0",
                 "Region 00002 patch 006"}},
      {"Lumo3D, surfaces only", surfacesOnly, "box 2 1 1 0 plot.ctl", "box_000000.l3d",
       head + Lines{"    1 11"} + names + Lines{"0 0 0", "0 0 0 0 0", "  2", "Region 00002", "12"} + names +
           Lines{"skin friction coeff.", "     0     3     0     2     0     0", "0 0 0", "Region 00002 patch 005",
                 "<12 x 12>", "12"} +
           names +
           Lines{"skin friction coeff.", "     0     3     0     2     0     0", "0 0 0", "Region 00002 patch 006",
                 "<12 x 12>"}},
      {"Lumo3D, grid only", surfacesOnly, "box 1 1 1 0 plot.ctl", "box_000000.l3d",
       head + Lines{"    1  3", "x [m]", "y [m]", "z [m]", "0 0 0", "0 0 0 0 0", "  2", "Region 00002", " 3", "x [m]",
                    "y [m]", "z [m]", "     0     3     0     2     0     0", "0 0 0", "Region 00002 patch 005",
                    "<12 x 3>", " 3", "x [m]", "y [m]", "z [m]", "     0     3     0     2     0     0", "0 0 0",
                    "Region 00002 patch 006", "<12 x 3>"}},
      {"Tecplot, two VOLUME entries", twoVolumes, "box 2 2 1 0 plot.ctl", "box_000000.tec",
       Lines{kTitle, "VARIABLES=" + kTecFlow + ", \"viscosity [kg/ms]\"",
             "ZONE T=\"00001\", I=     3, J=     3, K=     3, F=POINT", "<27 x 11>",
             "ZONE T=\"00001\", I=     3, J=     3, K=     3, F=POINT", "<27 x 11>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    makeCase(dir.path, c.control);
    const RunResult r = vnpost(dir.path, c.args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(plotSkeleton(readFile(dir.path / c.file)), c.skeleton);
  }
}

// Every error the control file can stop with, before any plot file is made.
TEST(VnpostControl, ErrorsOfTheControlFile) {
  struct Case {
    std::string label, control, expected;
  };
  const std::string line = "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 3\nCPCOEF 0\n#\n";
  const std::string coord =
      "# COORDLINE\nREGION 1 2\nCOORD 1\nCOORDVAL 0.5\nDIRECT 2\nSURFACE 3\nINDEX 1\nCPCOEF 0\n#\n";
  const std::string undefined = "value(s) undefined.";
  auto without = [](std::string text, const std::string& key) {
    const std::size_t at = text.find(key);
    return text.erase(at, text.find('\n', at) + 1 - at);
  };
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const Case cases[] = {
      {"end of file inside a block", "# VOLUME\nREGION 1 2\n", "cannot read from file."},
      {"index1 beyond the nodes", with(line, "INDEX1 2", "INDEX1 4"),
       "line located outside the flow domain. Region     1, index1=      4, index2=      3"},
      {"index2 beyond the nodes of the second region",
       with(with(line, "DIRECT 1", "DIRECT 2"), "INDEX2 3", "INDEX2 4"),
       "line located outside the flow domain. Region     1, index1=      2, index2=      4"},
      {"coordinate-line index beyond the nodes", with(with(coord, "SURFACE 3", "SURFACE 1"), "INDEX 1", "INDEX 4"),
       "line located outside the flow domain. Region     1, surface= 1, index=      4"},
      {"grid surface along the line", with(with(coord, "REGION 1 2", "REGION 2 7"), "SURFACE 3", "SURFACE 2"),
       "line located outside the flow domain. Region     2, surface= 2, index=      1"},
      {"no header", "VOLUME\nREGION 1 1\n#\n", undefined},
      {"headers in lower case", "# volume\nREGION 1 1\n#\n# line\n#\n", undefined},
      {"surface without YPLUS", "# SURFACE\nREGION 1 1\nCFRICT 1\n#\n", undefined},
      {"line without CPCOEF", without(line, "CPCOEF"), undefined},
      {"coordinate line without COORDVAL", without(coord, "COORDVAL"), undefined},
      {"entry whose header closes the block before", "# VOLUME\nREGION 1 1\n" + line, undefined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    makeCase(dir.path, c.control);
    const RunResult r = vnpost(dir.path, "box 2 2 1 0 plot.ctl");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(test::keepsTextAndNamesFile(errorLine(r.out), "ERROR (proc. 00000) - " + c.expected, "plot.ctl"), "");
    EXPECT_EQ(plotFilesIn(dir.path), Lines{});
  }
}

TEST(VnpostControl, ControlFileThatCannotBeOpenedOrRead) {
  TempDir dir;
  makeCase(dir.path, "");
  fs::create_directory(dir.path / "folder.ctl");
  RunResult r = vnpost(dir.path, "box 2 2 1 0 missing.ctl");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - cannot open file. File: missing.ctl");
  r = vnpost(dir.path, "box 2 2 1 0 folder.ctl");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - cannot read from file. File: folder.ctl");
}

// Surface and line files are written under a temporary name of their own and
// renamed when complete; a failure names the file and leaves nothing the run
// wrote behind. A directory under the name of any of them stops the run
// before its first plot file.
TEST(VnpostControl, SurfaceAndLineFilesThatCannotBeWrittenOrNamed) {
  enum Obstacle { NO_ROOM, NAME_IS_DIRECTORY };
  const std::string surface = "# SURFACE\nREGION 1 1\nPATCH 3 3\nCFRICT 1\nYPLUS 1\n#\n",
                    line = "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 3\nCPCOEF 1\n#\n",
                    coordLine = "# COORDLINE\nREGION 1 2\nCOORD 1\nCOORDVAL 0.5\nDIRECT 2\nSURFACE 3\nINDEX 1\nCPCOEF 0\n#\n",
                    all = surface + line + coordLine;
  struct Case {
    std::string args, file;
    Obstacle obstacle;
    std::string control;  // without room, the entry that makes the file alone, so that it is the first written
    std::string expected;
  };
  const Case cases[] = {
      {"box 2 2 1 0 plot.ctl", "box_line01_000000.tec", NO_ROOM, line, "cannot write to file. File: "},
      {"box 2 1 1 0 plot.ctl", "box_coord01_000000.l2d", NO_ROOM, coordLine, "cannot write to file. File: "},
      {"box 2 2 1 0 plot.ctl", "box_surf001_0003_000000.tec", NO_ROOM, surface, "cannot write to file. File: "},
      {"box 2 1 1 0 plot.ctl", "box_000000.l3d", NO_ROOM, surface, "cannot write to file. File: "},
      {"box 2 2 1 0 plot.ctl", "box_line01_000000.tec", NAME_IS_DIRECTORY, all, "cannot open file. File: "},
      {"box 2 1 1 0 plot.ctl", "box_coord01_000000.l2d", NAME_IS_DIRECTORY, all, "cannot open file. File: "},
      {"box 2 2 1 0 plot.ctl", "box_surf001_0003_000000.tec", NAME_IS_DIRECTORY, all, "cannot open file. File: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    makeCase(dir.path, c.control);
    if (c.obstacle == NAME_IS_DIRECTORY) fs::create_directory(dir.path / c.file);
    const RunResult r =
        c.obstacle == NO_ROOM ? run(noRoomToWrite() + "'" + program("vnpost") + "' " + c.args, dir.path)
                              : vnpost(dir.path, c.args);
    EXPECT_EQ(r.status, 1);
    std::string reason = ": File too large";
    if (c.obstacle == NAME_IS_DIRECTORY) reason = " (a directory, not a file to write)";
    EXPECT_EQ(test::anyProcessNumber(errorLine(r.out)), "ERROR (proc. 00000) - " + c.expected + c.file + reason);
    // No unfinished file is left behind; what was there before stays.
    for (const std::string& name : plotFilesIn(dir.path)) EXPECT_NE(fs::path(name).extension(), ".part") << name;
    if (c.obstacle == NAME_IS_DIRECTORY) {
      EXPECT_EQ(plotFilesIn(dir.path), Lines{c.file});
    }
    EXPECT_EQ(fs::exists(dir.path / c.file), c.obstacle == NAME_IS_DIRECTORY);
  }
}

// A plot of the grid alone writes the surfaces but no line file; in an
// unsteady case the surface files carry the requested time like the volume
// file, also though the grid file holds the time 0.
TEST(VnpostControl, GridOnlyPlots) {
  struct Case {
    std::string rin, args;
    Lines files;
    Lines skeleton;  // of the first file
  };
  const std::string unsteady = kViscous + "# TIMESTEP\nFLOWTYPE 1\n#\n";
  const Case cases[] = {
      {kViscous, "box 1 2 1 0 plot.ctl", {"box_surf001_0003_000000.tec"},
       {kTitle, "VARIABLES=\"x\", \"y\", \"z\"", "ZONE T=\"Region 0001, patch 003\", I=     3, J=     3, K=1, F=POINT",
        "<9 x 3>"}},
      {unsteady, "box 1 2 1 0.0025 plot.ctl", {"box_surf001_0003_2.50000E-03.tec"},
       {"TITLE=\"box (time: 2.50000E-03)\"", "VARIABLES=\"x\", \"y\", \"z\"",
        "ZONE T=\"Region 0001, patch 003\", I=     3, J=     3, K=1, F=POINT", "<9 x 3>"}},
      {unsteady, "box 1 1 1 0.0025 plot.ctl", {"box_2.50000E-03.l3d"},
       {"box (time: 2.50000E-03)", "1", "Flow Domain", "    1  3", "x [m]", "y [m]", "z [m]", "0 0 0", "0 0 0 0 0",
        "  1", "Region 00001", " 3", "x [m]", "y [m]", "z [m]", "     0     2     0     2     0     0", "0 0 0",
        "Region 00001 patch 003", "<9 x 3>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    TempDir dir;
    writeCaseInput(dir.path, "box", kRegions, c.rin);
    writeFile(dir.path / "plot.ctl",
              "# SURFACE\nREGION 1 1\nPATCH 3 3\nCFRICT 1\nYPLUS 1\n#\n"
              "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 3\nCPCOEF 1\n#\n");
    const RunResult r = vnpost(dir.path, c.args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Reading grid and writing plot file ..."), std::string::npos);
    EXPECT_EQ(plotFilesIn(dir.path), c.files);
    EXPECT_EQ(plotSkeleton(readFile(dir.path / c.files.at(0))), c.skeleton);
  }
}

// Entry numbers beyond two digits widen the name.
TEST(VnpostControl, HundredLineEntries) {
  std::string control;
  for (int e = 1; e <= 100; ++e) control += "# LINE\nREGION 2 2\nDIRECT 3\nINDEX1 1\nINDEX2 1\nCPCOEF 0\n#\n";
  TempDir dir;
  makeCase(dir.path, control);
  const RunResult r = vnpost(dir.path, "box 2 2 1 0 plot.ctl");
  ASSERT_EQ(r.status, 0) << r.out;
  const Lines files = plotFilesIn(dir.path);
  ASSERT_EQ(files.size(), 100u);
  EXPECT_EQ(files.front(), "box_line01_000000.tec");
  EXPECT_EQ(files.back(), "box_line99_000000.tec");
  EXPECT_TRUE(fs::exists(dir.path / "box_line100_000000.tec"));
}

// A reader of the Tecplot format loads the surface and line files and finds
// every zone, point and variable (coordinates aside); it takes the zones of
// the line files as lines along J (see tecplot_check.py).
TEST(VnpostControl, SurfaceAndLineFilesLoadInVtkReader) {
  TempDir dir;
  makeCase(dir.path, kEachKind);
  ASSERT_EQ(vnpost(dir.path, "box 2 2 1 0 plot.ctl").status, 0);
  struct Case {
    std::string file;
    int points, zones, arrays;
    std::string option;
  };
  const Case cases[] = {
      {"box_surf001_0003_000000.tec", 9, 1, 10, ""},
      {"box_line01_000000.tec", 7, 2, 9, " --lines"},
      {"box_coord01_000000.tec", 3, 1, 8, " --lines"},
  };
  const std::string script = std::string(VORN_SOURCE_DIR) + "/tests/post/tecplot_check.py";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const RunResult check = run("(/usr/bin/python3 '" + script + "' " + c.file + " " + std::to_string(c.points) + " " +
                                    std::to_string(c.zones) + " " + std::to_string(c.arrays) + c.option + " 2>&1)",
                                dir.path);
    EXPECT_EQ(check.status, 0) << check.out;
  }
}

}  // namespace
}  // namespace vorn::test
