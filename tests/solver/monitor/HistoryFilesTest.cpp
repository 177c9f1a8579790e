// History files (convergence, probe, thrust) and the console convergence table.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "CaseBuilder.h"
#include "Monitor.h"
#include "RunInChild.h"
#include "TimeInt.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::captureStdout;
using test::readFile;

// Regions of a Navier-Stokes case without patches.

// Every cell at density 1.2, velocity (3, 4, 0) and pressure 1e5; the probe
// columns show a temperature of 300 K and (with a speed of sound of 10 m/s)
// Mach 0.5.
void setProbedState(Region& reg) {
  test::setUniform(reg, 1, test::Prim{1.2, 3.0, 4.0, 0.0, 1.0e5});
  Level& l = levelOf(reg, 1);
  for (int n = test::firstCell(reg, 1); n <= test::lastCell(reg, 1); ++n) {
    l.dv(4, n) = 300.0;
    l.dv(6, n) = 10.0;
  }
}

// Closes and forgets every open history file.
void closeAllHistoryFiles(Global& g) {
  HistoryFiles& h = g.historyFiles;
  if (h.conver) std::fclose(h.conver);
  if (h.thrust) std::fclose(h.thrust);
  for (std::FILE* f : h.probe)
    if (f) std::fclose(f);
  h = HistoryFiles{};
}

// A case "demo" with one 2 x 2 x 2 unit-cube region and one probe in cell (2, 1, 1).
struct HistoryCase : testing::Test {
  test::TempDir dir;
  test::InDirectory in{dir.path};
  test::ErrorStopThrows throws;
  Global g;

  void SetUp() override {
    g.casename = "demo";
    g.converFormat = g.probeFormat = g.thrustFormat = PLOT_FORMAT_TECPLOT;
    g.forcesType = 1;
    test::addFlowRegion(g, 2, 2, 2, test::boxGrid(1, 1, 1), test::kNoPatches);
    setProbes({{1, 2, 1, 1}});
  }
  void TearDown() override { closeAllHistoryFiles(g); }

  void setProbes(const std::vector<std::array<int, 4>>& probes) {
    g.nProbes = static_cast<int>(probes.size());
    g.probes.allocate(1, g.nProbes, 1, 4);
    for (int i = 1; i <= g.nProbes; ++i)
      for (int c = 1; c <= 4; ++c)
        g.probes(i, c) = probes[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(c - 1)];
  }
  void openAll() {
    openConverFile(g);
    openProbeFile(g);
    if (g.thrustType != 0) openThrustFile(g);
  }
  // Fresh history files (iteration 1), the probed state set, then iteration
  // 5 with a density residual of resDens against resDensRef.
  void openFreshAtIterationFive(double resDens, double resDensRef) {
    g.iter = 1;
    openAll();
    setProbedState(regionOf(g, 1));
    g.iter = 5;
    g.resDens = resDens;
    g.resDensRef = resDensRef;
  }
  void closeAll() {
    g.verbLevel = 0;
    endFlowSolver(g);
  }
};

const char* const kSteadyConverTec =
    "TITLE=\"Convergence history for: demo\"\n"
    "VARIABLES=\"iteration\", \"log(res-dens)\", \"force-x [N]\", \"force-y [N]\", \"force-z [N]\", "
    "\"mass-in [kg/s]\", \"mass-out [kg/s]\"\n";

TEST_F(HistoryCase, ConvergenceFileHeaders) {
  struct Case {
    int flowType, turbOn, forcesType, format;
    const char* file;
    std::string header;
  };
  const Case cases[] = {
      {0, 0, 1, PLOT_FORMAT_TECPLOT, "demo_rconv.tec", kSteadyConverTec},
      {0, 1, 2, PLOT_FORMAT_LUMO2D, "demo_rconv.l2d",
       "Convergence history for: demo\n1\nFlow Domain\n1 11\niteration\nlog(res-dens)\nlog(res-turb)\n"
       "force-x [N]\nforce-y [N]\nforce-z [N]\nforcevis-x [N]\nforcevis-y [N]\nforcevis-z [N]\n"
       "mass-in [kg/s]\nmass-out [kg/s]\n-1 0\n0 0 0\nConvergence\n"},
      {0, 0, 1, PLOT_FORMAT_LUMO2D, "demo_rconv.l2d",
       "Convergence history for: demo\n1\nFlow Domain\n1  7\niteration\nlog(res-dens)\n"
       "force-x [N]\nforce-y [N]\nforce-z [N]\nmass-in [kg/s]\nmass-out [kg/s]\n-1 0\n0 0 0\nConvergence\n"},
      {1, 1, 2, PLOT_FORMAT_TECPLOT, "demo_rconv.tec",
       "TITLE=\"Convergence history for: demo\"\n"
       "VARIABLES=\"time [s]\", \"time step [s]\", \"force-x [N]\", \"force-y [N]\", \"force-z [N]\", "
       "\"forcevis-x [N]\", \"forcevis-y [N]\", \"forcevis-z [N]\", \"mass-in [kg/s]\", \"mass-out [kg/s]\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    g.flowType = c.flowType;
    g.turbOn = c.turbOn;
    g.forcesType = c.forcesType;
    g.converFormat = c.format;
    g.casename = "demo   ";  // trailing blanks are not part of the name
    openConverFile(g);
    closeAll();
    EXPECT_EQ(readFile(c.file), c.header);
  }
}

TEST_F(HistoryCase, ProbeAndThrustFileHeaders) {
  g.thrustType = 1;
  g.thrustPlane = 2;
  g.thrustCoord = 0.25;
  g.probeOpenClose = 0;
  openAll();
  // Headers of probe and thrust files are flushed at once.
  EXPECT_EQ(readFile("demo_rprobe_0001.tec"),
            "TITLE=\"Probe data for: demo, Position  1.50000E+00  5.00000E-01  5.00000E-01\"\n"
            "VARIABLES=\"iteration\", \"density [kg/m^3]\", \"u [m/s]\", \"v [m/s]\", \"w [m/s]\", "
            "\"pressure [Pa]\", \"temperature [T]\", \"Mach number\"\n");
  EXPECT_EQ(readFile("demo_rthrust.tec"),
            "TITLE=\"Thrust history for: demo, Plane y=  2.50000E-01\"\n"
            "VARIABLES=\"iteration\", \"momentum [N]\", \"pressure [N]\", \"total [N]\"\n");
  closeAll();

  g.flowType = 1;
  g.probeFormat = g.thrustFormat = PLOT_FORMAT_LUMO2D;
  g.thrustPlane = 3;
  openAll();
  closeAll();
  EXPECT_EQ(readFile("demo_rprobe_0001.l2d"),
            "Probe data for: demo\n1\nFlow Domain\n1 8\ntime [s]\ndensity [kg/m^3]\nu [m/s]\nv [m/s]\n"
            "w [m/s]\npressure [Pa]\ntemperature [T]\nMach number\n-1 0\n0 0 0\n"
            "Position (x,y,z):  1.50000E+00  5.00000E-01  5.00000E-01\n");
  EXPECT_EQ(readFile("demo_rthrust.l2d"),
            "Thrust history for: demo\n1\nFlow Domain\n1 4\ntime [s]\nmomentum [N]\npressure [N]\ntotal [N]\n"
            "-1 0\n0 0 0\nPlane z=  2.50000E-01\n");
  EXPECT_EQ(readFile("demo_rconv.tec").substr(0, 6), "TITLE=");
}

TEST_F(HistoryCase, ContinuedRunAppendsWithoutHeader) {
  struct Case {
    int flowType, iter;
    double physTime;
  };
  for (const Case& c : {Case{0, 500, 0.0}, Case{1, 0, 0.5}}) {
    SCOPED_TRACE(c.flowType);
    g.flowType = c.flowType;
    g.iter = c.iter;
    g.physTime = c.physTime;
    g.thrustType = 1;
    setProbes({{1, 1, 1, 1}, {1, 2, 2, 2}});
    test::writeFile("demo_rconv.tec", "earlier conver\n");
    test::writeFile("demo_rthrust.tec", "earlier thrust\n");
    test::writeFile("demo_rprobe_0001.tec", "earlier probe\n");
    std::filesystem::remove("demo_rprobe_0002.tec");
    openAll();
    std::fputs("next\n", g.historyFiles.conver);
    closeAll();
    EXPECT_EQ(readFile("demo_rconv.tec"), "earlier conver\nnext\n");
    EXPECT_EQ(readFile("demo_rthrust.tec"), "earlier thrust\n");
    EXPECT_EQ(readFile("demo_rprobe_0001.tec"), "earlier probe\n");
    // A probe file missing in a continued run is created with its header.
    const std::string title = "TITLE=\"Probe data for: demo, Position  1.50000E+00  1.50000E+00  1.50000E+00\"\n";
    EXPECT_EQ(readFile("demo_rprobe_0002.tec").substr(0, title.size()), title);
  }
}

TEST_F(HistoryCase, FreshRunReplacesEarlierFiles) {
  g.iter = 1;  // a steady run at iteration 1 starts afresh
  test::writeFile("demo_rconv.tec", "earlier conver\n");
  openConverFile(g);
  closeAll();
  EXPECT_EQ(readFile("demo_rconv.tec"), kSteadyConverTec);
}

TEST_F(HistoryCase, ContinuedRunWithMissingFileStops) {
  g.iter = 500;
  g.thrustType = 2;
  g.thrustFormat = PLOT_FORMAT_LUMO2D;
  EXPECT_EQ(test::stopOf([&] { openConverFile(g); }),
            (test::Stop{ERR_CANNOT_OPEN_FILE, "cannot open file. File: ./demo_rconv.tec"}));
  EXPECT_EQ(test::stopOf([&] { openThrustFile(g); }),
            (test::Stop{ERR_CANNOT_OPEN_FILE, "cannot open file. File: ./demo_rthrust.l2d"}));
  EXPECT_FALSE(std::filesystem::exists("demo_rconv.tec"));
}

// A continued run keeps a history file that it may not write (mode 444) or
// read (mode 000) as it is, protection included, instead of putting a copy
// in its place, and stops naming the file and the reason. The run is a child
// process with the rights of the user "nobody" where the test runs as root.
TEST_F(HistoryCase, ContinuedRunStopsOnAProtectedFileAndLeavesIt) {
  const std::pair<mode_t, const char*> cases[] = {{0444, "write-protected"}, {0000, "unreadable"}};
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  for (const auto& [mode, label] : cases) {
    SCOPED_TRACE(label);
    test::writeFile("demo_rconv.tec", "earlier conver\n");
    ASSERT_EQ(chmod("demo_rconv.tec", mode), 0);
    const test::RunResult r = test::runInChild([&] {
      if (geteuid() == 0 && setuid(65534) != 0) {
        std::printf("no other user");
        return;
      }
      g.iter = 500;
      try {
        openConverFile(g);
      } catch (const ErrorStopException& e) {
        std::printf("%s", e.text.c_str());
      }
    });
    if (r.out == "no other user") GTEST_SKIP() << "cannot run as a user without root rights";
    EXPECT_EQ(r.out, "cannot open file. File: ./demo_rconv.tec (Permission denied)");
    struct stat st;
    ASSERT_EQ(lstat("demo_rconv.tec", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    ASSERT_EQ(chmod("demo_rconv.tec", 0644), 0);
    EXPECT_EQ(readFile("demo_rconv.tec"), "earlier conver\n");
  }
}

// What may stand under the name of a history file: a link out of the case
// folder, symbolic or a second name of the file (as in a folder cloned with
// hard links), a pipe, directly or through a link, and a link to nothing.
enum class Planted { SymbolicLink, SecondName, Pipe, LinkToPipe, LinkToNothing };

// Every history file, fresh and continued, OPENCLOSE 0 and 1: nothing is
// written through a link and no open waits on a pipe. A fresh run replaces
// what stands under the name with a new file; a continued run goes on in a
// copy of the linked file, of its own, stops naming a pipe, and takes a link
// to nothing as a missing file. The linked file stays as it was. Each case
// runs in a child process that an alarm ends should an open wait.
TEST_F(HistoryCase, NoHistoryFileIsWrittenThroughALinkNorWaitsOnAPipe) {
  const char* const files[] = {"demo_rconv.tec", "demo_rprobe_0001.tec", "demo_rthrust.tec"};
  const std::pair<Planted, const char*> kinds[] = {{Planted::SymbolicLink, "symbolic link"},
                                                   {Planted::SecondName, "second name"},
                                                   {Planted::Pipe, "pipe"},
                                                   {Planted::LinkToPipe, "link to a pipe"},
                                                   {Planted::LinkToNothing, "link to nothing"}};
  const std::string earlier = "earlier history\n";
  int n = 0;
  for (const char* file : files)
    for (const auto& [kind, label] : kinds)
      for (const bool continued : {false, true})
        for (const int openClose : {0, 1}) {
          SCOPED_TRACE(std::string(file) + " a " + label + (continued ? ", continued" : ", fresh") + ", OPENCLOSE " +
                       std::to_string(openClose));
          const std::filesystem::path caseDir = dir.path / ("c" + std::to_string(n));
          const std::filesystem::path target = dir.path / ("t" + std::to_string(n++));
          std::filesystem::create_directory(caseDir);
          if (kind == Planted::Pipe || kind == Planted::LinkToPipe)
            ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
          else if (kind != Planted::LinkToNothing)
            test::writeFile(target, earlier);
          for (const char* other : files)
            if (continued && other != file) test::writeFile(caseDir / other, earlier);
          const std::filesystem::path planted = caseDir / file;
          if (kind == Planted::SecondName)
            std::filesystem::create_hard_link(target, planted);
          else if (kind == Planted::Pipe)
            std::filesystem::rename(target, planted);
          else
            std::filesystem::create_symlink(target, planted);
          const test::RunResult r = test::runInChild([&] {
            alarm(20);
            if (chdir(caseDir.c_str()) != 0) return;
            try {
              g.thrustType = 1;
              g.probeOpenClose = g.thrustOpenClose = openClose;
              g.iter = continued ? 5 : 1;
              openAll();
              setProbedState(regionOf(g, 1));
              g.iter = 6;
              g.resDens = g.resDensRef = 1.0;
              captureStdout([&] {
                writeProbe(g, 1);
                writeThrust(g);
                writeConvergence(g);
              });
              closeAll();
            } catch (const ErrorStopException& e) {
              std::printf("%s", e.text.c_str());
            }
          });
          ASSERT_EQ(r.status, 99) << "the child did not end normally (an open that waits)";
          const bool pipe = kind == Planted::Pipe || kind == Planted::LinkToPipe;
          const bool missing = kind == Planted::LinkToNothing && std::string(file) != "demo_rprobe_0001.tec";
          if (continued && (pipe || missing)) {
            EXPECT_EQ(r.out, std::string("cannot open file. File: ./") + file + (pipe ? " (not a regular file)" : ""));
            continue;
          }
          EXPECT_EQ(r.out, "");
          struct stat st;
          ASSERT_EQ(lstat(planted.c_str(), &st), 0);
          EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1) << "not a file of its own";
          const std::string text = readFile(planted);
          const std::string start = continued && kind != Planted::LinkToNothing ? earlier : "TITLE=";
          EXPECT_EQ(text.rfind(start, 0), 0u) << text;
          EXPECT_NE(text.find("\n     6 "), std::string::npos) << text;
          if (kind == Planted::LinkToNothing) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
          } else if (!pipe) {
            EXPECT_EQ(readFile(target), earlier);
          }
        }
}

TEST_F(HistoryCase, ProbeChecks) {
  test::addFlowRegion(g, 1, 1, 1, test::boxGrid(1, 1, 1), test::kNoPatches);
  regionOf(g, 2).active = 0;
  struct Case {
    std::vector<std::array<int, 4>> probes;
    std::string text;  // "" when the probes are accepted
  };
  const Case cases[] = {
      {{{1, 1, 1, 1}, {0, 1, 1, 1}}, "probe located outside the flow domain. Region number invalid for probe:   2."},
      {{{3, 1, 1, 1}}, "probe located outside the flow domain. Region number invalid for probe:   1."},
      {{{1, 1, 1, 1}, {1, 3, 1, 1}}, "probe located outside the flow domain. Probe number:   2."},
      {{{1, 1, 0, 1}}, "probe located outside the flow domain. Probe number:   1."},
      {{{1, 2, 2, 2}, {2, 9, 9, 9}}, ""},  // inactive region: no check, no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    setProbes(c.probes);
    EXPECT_EQ(test::stopOf([&] { openProbeFile(g); }),
              (test::Stop{c.text.empty() ? 0 : ERR_PROBE_OUTSIDE_DOMAIN, c.text}));
  }
  EXPECT_TRUE(std::filesystem::exists("demo_rprobe_0001.tec"));
  EXPECT_FALSE(std::filesystem::exists("demo_rprobe_0002.tec"));

  // The writer finds a region number outside the case.
  g.probes(1, 1) = 3;
  EXPECT_EQ(test::stopOf([&] { writeProbe(g, 1); }),
            (test::Stop{ERR_PROBE_OUTSIDE_DOMAIN, "probe located outside the flow domain."}));
}

TEST_F(HistoryCase, DataLinesOfSteadyRun) {
  g.thrustType = 2;
  g.probeOpenClose = 1;
  g.thrustOpenClose = 1;
  g.verbLevel = 1;
  openAll();
  Region& reg = regionOf(g, 1);
  setProbedState(reg);

  g.iter = 1;  // first line: log columns 0.0 whatever the norm
  g.resDens = 5.0;
  g.resDensRef = 1.0;
  g.force = {100.0, -2.0, 0.0};
  g.massIn = g.massOut = 1.5;
  g.thrustMom = 3.0;
  g.thrustPress = 4.0;
  std::string console = captureStdout([&] {
    writeProbe(g, 1);
    writeThrust(g);
    writeConvergence(g);
  });
  EXPECT_EQ(g.thrustTotal, 7.0);
  EXPECT_EQ(console,
            "     1   0.0000E+00   1.0000E+02  -2.0000E+00   0.0000E+00   1.5000E+00   1.5000E+00"
            "   7.0000E+00\n");
  const std::string probeLine =
      "     1  1.20000E+00  3.00000E+00  4.00000E+00  0.00000E+00  1.00000E+05  3.00000E+02  5.00000E-01\n";
  // Flushed after every line: visible before the files are closed.
  EXPECT_EQ(readFile("demo_rconv.tec"),
            std::string(kSteadyConverTec) +
                "     1   0.0000E+00   1.0000E+02  -2.0000E+00   0.0000E+00   1.5000E+00   1.5000E+00\n");
  EXPECT_NE(readFile("demo_rprobe_0001.tec").find(probeLine), std::string::npos);
  EXPECT_NE(readFile("demo_rthrust.tec").find("     1   3.0000E+00   4.0000E+00   7.0000E+00\n"), std::string::npos);

  // An iteration of more than six digits widens the first column.
  g.iter = 1234567;
  g.resDens = 1e-3;
  console = captureStdout([&] {
    writeProbe(g, 1);
    writeThrust(g);
    writeConvergence(g);
  });
  EXPECT_EQ(console,
            "1234567  -3.0000E+00   1.0000E+02  -2.0000E+00   0.0000E+00   1.5000E+00   1.5000E+00"
            "   7.0000E+00\n");
  closeAll();
  EXPECT_NE(readFile("demo_rconv.tec").find("\n1234567  -3.0000E+00   1.0000E+02"), std::string::npos);
  EXPECT_NE(readFile("demo_rprobe_0001.tec").find("\n1234567  1.20000E+00"), std::string::npos);
  EXPECT_NE(readFile("demo_rthrust.tec").find("\n1234567   3.0000E+00"), std::string::npos);
}

TEST_F(HistoryCase, ConvergenceLinesWithTurbulenceAndViscousForces) {
  g.turbOn = 1;
  g.forcesType = 2;
  g.thrustType = 1;
  g.iter = 1;  // fresh files
  openAll();
  g.iter = 8;
  g.resDens = 1e-3;
  g.resDensRef = 1.0;
  g.resTurb = 1e-2;
  g.resTurbRef = 1.0;
  g.force = {1.0, 0.0, 0.0};
  g.forceVis = {0.5, 0.0, 0.0};
  g.massIn = g.massOut = 2.0;
  g.thrustTotal = 7.0;
  for (int verb : {0, 2}) {
    g.verbLevel = verb;
    const std::string console = captureStdout([&] { writeConvergence(g); });
    // The console shows the total force, the file adds its viscous part.
    EXPECT_EQ(console, verb == 0 ? ""
                                 : "     8  -3.0000E+00  -2.0000E+00   1.5000E+00   0.0000E+00   0.0000E+00"
                                   "   2.0000E+00   2.0000E+00   7.0000E+00\n");
  }
  closeAll();
  const std::string line =
      "     8  -3.0000E+00  -2.0000E+00   1.5000E+00   0.0000E+00   0.0000E+00   5.0000E-01   0.0000E+00"
      "   0.0000E+00   2.0000E+00   2.0000E+00\n";
  const std::string file = readFile("demo_rconv.tec");
  EXPECT_EQ(file.substr(file.size() - 2 * line.size()), line + line);
}

TEST_F(HistoryCase, DataLinesOfUnsteadyRun) {
  g.flowType = 1;
  g.thrustType = 1;
  g.verbLevel = 1;
  openAll();
  setProbedState(regionOf(g, 1));
  g.physTime = 0.25;
  g.deltaT = 1e-3;
  g.force = {0.0, 0.0, 4.0};
  g.massIn = g.massOut = 1.0;
  g.thrustMom = 3.0;
  g.thrustPress = 4.0;  // thrust type 1 sums no pressure thrust, but the writer adds what it is given
  const std::string console = captureStdout([&] {
    writeProbe(g, 1);
    writeThrust(g);
    writeConvergence(g);
  });
  EXPECT_EQ(console,
            " 2.50000E-01   1.0000E-03   0.0000E+00   0.0000E+00   4.0000E+00   1.0000E+00   1.0000E+00"
            "   7.0000E+00\n");
  closeAll();
  const std::string conver = readFile("demo_rconv.tec");
  const std::string probe = readFile("demo_rprobe_0001.tec");
  const std::string thrust = readFile("demo_rthrust.tec");
  EXPECT_NE(
      conver.find("\n 2.50000E-01   1.0000E-03   0.0000E+00   0.0000E+00   4.0000E+00   1.0000E+00   1.0000E+00\n"),
      std::string::npos);
  EXPECT_NE(probe.find("\n 2.5000000E-01  1.20000E+00  3.00000E+00  4.00000E+00  0.00000E+00  1.00000E+05"
                       "  3.00000E+02  5.00000E-01\n"),
            std::string::npos);
  EXPECT_NE(thrust.find("\n 2.50000E-01   3.0000E+00   4.0000E+00   7.0000E+00\n"), std::string::npos);
}

// A density change of exactly 0 (a run continued from the exact solution)
// has no logarithm: the line shows the floor -999.99, on the console and in
// the file, and the probe and thrust lines of the iteration are written.
TEST_F(HistoryCase, ZeroResidualShowsTheFloorOfTheLogarithm) {
  g.thrustType = 2;
  g.verbLevel = 1;
  openFreshAtIterationFive(0.0, 1e-20);
  OutputFlags f{.print = true, .probe = true, .thrust = true};
  const std::string console = captureStdout([&] { writeMonitoring(g, f); });
  const std::string line = "     5  -9.9999E+02   0.0000E+00   0.0000E+00   0.0000E+00   0.0000E+00   0.0000E+00";
  EXPECT_EQ(console, line + "   0.0000E+00\n");
  closeAll();
  EXPECT_EQ(readFile("demo_rconv.tec"), std::string(kSteadyConverTec) + line + "\n");
  EXPECT_NE(readFile("demo_rprobe_0001.tec").find("\n     5  1.20000E+00"), std::string::npos);
  EXPECT_NE(readFile("demo_rthrust.tec").find("\n     5   0.0000E+00"), std::string::npos);
}

// A history value that is not a finite number stops the run with error 90
// naming it, after the lines that could be written; its own line goes to no
// file. The density residual is named first, as the cause of the others.
TEST_F(HistoryCase, ValueThatIsNoNumberStopsTheRun) {
  const double nan = std::nan("");
  struct Case {
    const char* what;
    int flowType;
    std::function<void(Global&, OutputFlags&)> spoil;
    const char* text;
    const char* emptyFile;  // the file that gets no data line
  };
  auto probeDensity = [nan](Global& g) {
    Region& reg = regionOf(g, 1);
    levelOf(reg, 1).cv(1, linearIndex(2, 1, 1, cellStrides(reg, 1))) = nan;
  };
  const Case cases[] = {
      {"density residual", FLOW_STEADY, [nan](Global& g, OutputFlags& f) { g.resDens = nan; f.print = true; },
       "density residual, iteration=       5", "demo_rconv.tec"},
      {"density residual and probe", FLOW_STEADY,
       [&](Global& g, OutputFlags& f) {
         probeDensity(g);
         g.resDens = nan;
         f.print = f.probe = true;
       },
       "density residual, iteration=       5", "demo_rprobe_0001.tec"},
      {"probe of a steady run", FLOW_STEADY, [&](Global& g, OutputFlags& f) { probeDensity(g); f.probe = true; },
       "probe 1, iteration=       5", "demo_rprobe_0001.tec"},
      {"probe of an unsteady run", FLOW_UNSTEADY,
       [&](Global& g, OutputFlags& f) { probeDensity(g); f.probe = true; }, "probe 1, time= 2.50000E-01",
       "demo_rprobe_0001.tec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closeAllHistoryFiles(g);
    for (const char* name : {"demo_rconv.tec", "demo_rprobe_0001.tec"}) std::remove(name);
    g.flowType = c.flowType;
    g.physTime = 0.0;
    openFreshAtIterationFive(1e-3, 1.0);
    g.physTime = 0.25;
    OutputFlags f;
    c.spoil(g, f);
    EXPECT_EQ(test::stopOf([&] { captureStdout([&] { writeMonitoring(g, f); }); }),
              (test::Stop{ERR_QUANTITY_OUT_OF_RANGE, std::string("quantity out of range: ") + c.text}));
    closeAllHistoryFiles(g);
    // Header lines only: each begins with a letter.
    for (const std::string& l : test::linesOf(readFile(c.emptyFile)))
      EXPECT_TRUE(!l.empty() && std::isalpha(static_cast<unsigned char>(l[0]))) << l;
  }
  // The thrust writer names its value.
  g.flowType = FLOW_STEADY;
  g.thrustType = 1;
  g.thrustOpenClose = 1;
  g.iter = 1;
  openAll();
  g.thrustMom = nan;
  EXPECT_EQ(writeThrust(g), "thrust");
  g.thrustMom = 1.0;
  EXPECT_EQ(writeThrust(g), "");
}

TEST_F(HistoryCase, WriteFailuresStop) {
  g.thrustType = 1;
  g.probeOpenClose = 1;
  g.thrustOpenClose = 1;
  openAll();
  test::setUniform(regionOf(g, 1), 1, test::Prim{1.0, 0.0, 0.0, 0.0, 1.0e5});
  g.iter = 1;  // a line of numbers (log columns 0.0); one that is not goes to no file
  HistoryFiles& h = g.historyFiles;
  struct Case {
    std::FILE** file;
    std::function<void()> write;
    std::string text;
  };
  // Each names its file and the reason.
  const Case cases[] = {
      {&h.conver, [&] { writeConvergence(g); }, "cannot write to file. File: ./demo_rconv.tec: No space left on device"},
      {&h.probe[0], [&] { writeProbe(g, 1); },
       "cannot write to file. File: ./demo_rprobe_0001.tec: No space left on device"},
      {&h.thrust, [&] { writeThrust(g); }, "cannot write to file. File: ./demo_rthrust.tec: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::fclose(*c.file);
    *c.file = std::fopen("/dev/full", "w");
    ASSERT_NE(*c.file, nullptr);
    EXPECT_EQ(test::stopOf(c.write), (test::Stop{ERR_CANNOT_WRITE_FILE, c.text}));
  }
}

TEST(ConverHeader, ConsoleTableHeaderOfEachRunKind) {
  const std::string title = "\n\nTime stepping\n=============\n\n";
  struct Case {
    int flowType, turbOn, thrustType, verbLevel;
    std::string text;
  };
  const Case cases[] = {
      {0, 0, 0, 1,
       title + "  iter    res-dens     force-x      force-y      force-z      mass-in      mass-out\n" +
           std::string(85, '-') + "\n"},
      {0, 0, 2, 2,
       title + "  iter    res-dens     force-x      force-y      force-z      mass-in      mass-out      thrust\n" +
           std::string(98, '-') + "\n"},
      {0, 1, 0, 1,
       title + "  iter    res-dens     res-turb     force-x      force-y      force-z      mass-in      mass-out\n" +
           std::string(98, '-') + "\n"},
      {0, 1, 1, 1,
       title +
           "  iter    res-dens     res-turb     force-x      force-y      force-z      mass-in      mass-out"
           "      thrust\n" +
           std::string(111, '-') + "\n"},
      {1, 1, 0, 1,
       title + "  time          delta-t      force-x      force-y      force-z      mass-in      mass-out\n" +
           std::string(91, '-') + "\n"},
      {1, 0, 1, 1,
       title +
           "  time          delta-t      force-x      force-y      force-z      mass-in      mass-out      thrust\n" +
           std::string(104, '-') + "\n"},
      {0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Global g;
    g.flowType = c.flowType;
    g.turbOn = c.turbOn;
    g.thrustType = c.thrustType;
    g.verbLevel = c.verbLevel;
    EXPECT_EQ(captureStdout([&] { printConverHeader(g); }), c.text);
  }
}

}  // namespace
}  // namespace vorn
