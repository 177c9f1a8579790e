// Golden tests of the vnsolv program: command line, console output of the
// start-up, stop files and the errors of the topology file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::RunResult;

using test::linesOf;

RunResult vnsolv(const std::string& args, const fs::path& dir) { return test::runProgram("vnsolv", args, dir); }

std::string banner() { return test::bannerOf("vnsolv_usage"); }

std::string errorLine(const std::string& text) { return test::errorStopOutput(text); }

TEST(Vnsolv, UsageTextWhenAnArgumentIsMissingOrBlank) {
  const std::string expected = test::readFile(test::dataDir() / "vnsolv_usage" / "usage.txt");
  test::TempDir dir;
  for (const char* args : {"", "box", "box ' '", "' ' 1", "box ''"}) {
    RunResult r = vnsolv(args, dir.path);
    EXPECT_EQ(r.out, expected) << "arguments: " << args;
    EXPECT_EQ(r.status, 1) << "arguments: " << args;
  }
}

TEST(Vnsolv, UnreadableVerbosityEndsWithStatus2AndNoOutput) {
  test::TempDir dir;
  test::copyFixture("vnsolv_startup", dir.path);
  for (const char* verbosity : {"x", "+1", "-1", "v2"}) {
    const fs::path err = dir.path / "stderr.txt";
    RunResult r = test::run("{ '" + test::program("vnsolv") + "' box " + verbosity + " 2>'" + err.string() + "'; }",
                            dir.path);
    EXPECT_EQ(r.out, "") << verbosity;
    EXPECT_EQ(r.status, 2) << verbosity;
    EXPECT_NE(test::readFile(err), "") << verbosity;
  }
}

// The verbosity is the first character of the argument, clamped to 0..2.
TEST(Vnsolv, VerbosityFromFirstCharacter) {
  test::TempDir dir;
  test::copyFixture("vnsolv_startup", dir.path);
  const struct {
    const char* arg;
    bool progress;
  } cases[] = {{"0", false}, {"' 2'", false}, {"1", true}, {"12", true}, {"7", true}, {"2", true}};
  for (const auto& c : cases) {
    RunResult r = vnsolv(std::string("box ") + c.arg, dir.path);
    EXPECT_EQ(r.out.rfind(banner() + "Case <box> running\n", 0) == 0, c.progress) << c.arg << "\n" << r.out;
  }
}

// A STOP.txt left from an earlier run is removed at start-up, with a line
// saying so (at verbosity 1 and 2, between the banner and the case line); a
// file named STOP is the user's: no run reads it, and it stays as it was.
TEST(Vnsolv, StaleStopFileIsRemovedWithALineAndStopIsLeftAlone) {
  const std::string line = "Removed the stop file STOP.txt left from an earlier run\n";
  const struct {
    bool stopTxt, stop;
    const char* verbosity;
    bool lineShown;
  } cases[] = {{true, true, "1", true}, {true, false, "2", true}, {true, false, "0", false},
               {false, true, "1", false}, {false, false, "1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("STOP.txt ") + (c.stopTxt ? "there" : "absent") + ", STOP " +
                 (c.stop ? "there" : "absent") + ", verbosity " + c.verbosity);
    test::TempDir dir;
    test::copyFixture("vnsolv_startup", dir.path);
    if (c.stopTxt) test::writeFile(dir.path / "STOP.txt", "");
    if (c.stop) test::writeFile(dir.path / "STOP", "notes\n");
    RunResult r = vnsolv(std::string("box ") + c.verbosity, dir.path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(dir.path / "STOP.txt"));
    if (c.stop) {
      EXPECT_EQ(test::readFile(dir.path / "STOP"), "notes\n");
    }
    const std::size_t at = r.out.find(line);
    EXPECT_EQ(at != std::string::npos, c.lineShown) << r.out;
    if (c.lineShown) {
      EXPECT_EQ(r.out.substr(0, at + line.size() + 14), banner() + line + "Case <box> run");
    }
  }
}

// A STOP.txt that start-up cannot remove (a directory) would end the run
// after its first iteration as if asked to: the run stops before it starts,
// naming it, and writes nothing.
TEST(Vnsolv, StopFileThatCannotBeRemovedIsAnError) {
  test::TempDir dir;
  test::copyFixture("vnsolv_startup", dir.path);
  fs::create_directory(dir.path / "STOP.txt");
  const test::Files before = test::filesOf(dir.path);
  RunResult r = vnsolv("box 0", dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, errorLine("cannot open file. File: STOP.txt (a stop file that cannot be removed)"));
  EXPECT_EQ(test::filesOf(dir.path), before);
  EXPECT_TRUE(fs::is_directory(dir.path / "STOP.txt"));
}

// Progress lines of the start-up, each once and in order, and a run that ends
// normally.
TEST(Vnsolv, StartUpProgressAtVerbosity1) {
  test::TempDir dir;
  test::copyFixture("vnsolv_startup", dir.path);
  RunResult r = vnsolv("box 1", dir.path);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  const std::string head = banner() +
                           "Case <box> running\n"
                           "\n"
                           "Reading region topology ...\n"
                           "\n"
                           "total no. of cells  =       64\n"
                           "no. of grid regions =        1\n"
                           "\n"
                           "Reading user input ...\n";
  ASSERT_EQ(r.out.substr(0, head.size()), head);

  // One region, no thrust: no edge and corner search, no thrust patches.
  const std::vector<std::string> later = {
      "Checking BCs of regions ...",          "Allocating memory ...",
      "Reading grid file, exchanging geometry ...", "Computing & checking grid metrics ...",
      "Reading flow solution ...",            "Opening convergence, probe and thrust files ...",
  };
  std::vector<std::string> progress;
  for (const std::string& l : linesOf(r.out.substr(head.size()))) {
    EXPECT_NE(l, "Searching source regions for edge & corner cells ...");
    EXPECT_NE(l, "Searching for thrust patches ...");
    if (std::find(later.begin(), later.end(), l) != later.end()) progress.push_back(l);
  }
  EXPECT_EQ(progress, later);
}

TEST(Vnsolv, NoProgressOutputAtVerbosity0) {
  test::TempDir dir;
  test::copyFixture("vnsolv_startup", dir.path);
  RunResult r = vnsolv("box 0", dir.path);
  for (const char* text : {"*****", "Case <", "Reading", "total no. of cells", "no. of grid regions"})
    EXPECT_EQ(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

TEST(Vnsolv, TopologyErrors) {
  const std::string wall = " 70 1 1 4 1 4 0 0 0 0 0 0\n";
  const std::string one = "t\nt\n1 1\n1\n";
  const std::string two = "t\nt\n2 1\n";
  const std::string file = " File: ./box.rtp";
  const std::string unknownBc = "unknown type of boundary condition. Boundary code ";
  const struct {
    std::string rtp;
    std::string error;
  } cases[] = {
      {"", "cannot read from file." + file},
      {one + "1 4 4 4\n 70 1 1 4", "cannot read from file." + file},
      {"t\nt\n1 1.0\n1\n1 4 4 4\n" + wall, "cannot read from file." + file},
      {"t\nt\n0 1\n", "cannot read from file." + file},
      {"t\nt\n1 1\n2\n1 4 4 4\n" + wall, "cannot read from file." + file},
      {"t\nt\n1 1\n0\n1 4 4 4\n" + wall, "cannot read from file." + file},
      {two + "1\n1 4 4 4\n" + wall + "1\n1 4 4 4\n" + wall, "cannot read from file." + file},
      {one + "-1 4 4 4\n", "cannot read from file." + file},
      {one + "1 4 0 4\n" + wall, "cannot read from file." + file},
      {one + "1 4 4 4\n 70,1,1,,4 1 4 0 0 0 0 0 0\n", "cannot read from file." + file},
      {one + "1 4 4 4\n120 1 -1 -4 1 4 1 2 -1 -4 1 4\n", "cannot read from file." + file},
      {one + "1 4 4 4\n120 1 -1 -4 1 4 1 2 -1 -4 1 4\nabc\n", "cannot read from file." + file},
      {one + "1 4 4 4\n 5 1 1 4 1 4 0 0 0 0 0 0\n", unknownBc + "    5 ???"},
      {one + "1 4 4 4\n 135 1 1 4 1 4 0 0 0 0 0 0\n", unknownBc + "  135 ???"},
      {one + "1 4 4 4\n 35 1 1 4 1 4 0 0 0 0 0 0\n", unknownBc + "   35 ???"},
      {one + "1 4 4 4\n 70 7 1 4 1 4 0 0 0 0 0 0\n", "face number for a region outside 1-6."},
      {one + "1 4 4 4\n 30 1 -1 -4 1 4 2 2 -1 -4 1 4\n", "number of source region out of range."},
      {one + "1 4 4 4\n 30 1 -1 -4 1 4 1 0 -1 -4 1 4\n", "face number for a region outside 1-6. (source region)."},
      {one + "1 4 4 4\n 30 1 -1 -4 -1 4 1 2 -1 -4 1 4\n", "both patch coordinates aligned."},
      {one + "1 4 4 4\n 30 1 -1 -4 1 4 1 2 -1 -4 1 -4\n", "both patch coordinates aligned."},
      {one + "1 4 4 4\n 30 1 1 4 1 4 1 2 -1 -4 1 4\n", "none of patch coordinates aligned."},
      {one + "1 4 4 4\n 30 1 -1 -4 1 4 1 2 1 4 1 4\n", "none of patch coordinates aligned."},
      // Reading errors come first, connection errors after the whole file is read.
      {two + "1\n1 4 4 4\n 30 1 -1 -4 1 4 9 2 -1 -4 1 4\n2\n1 4 4 4\n 70 0 1 4 1 4 0 0 0 0 0 0\n",
       "face number for a region outside 1-6."},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    test::writeFile(dir.path / "box.rtp", c.rtp);
    RunResult r = vnsolv("box 0", dir.path);
    const std::string before = errorLine(c.error);
    EXPECT_EQ(test::keepsTextAndNamesFile(r.out, before.substr(0, before.size() - 2), "box.rtp"), "") << c.rtp;
    EXPECT_EQ(r.status, 1) << c.rtp;
  }

  test::TempDir empty;
  RunResult r = vnsolv("box 1", empty.path);
  EXPECT_EQ(r.out, banner() + "Case <box> running\n\nReading region topology ...\n" +
                       errorLine("cannot open file. File: ./box.rtp"));
  EXPECT_EQ(r.status, 1);
}

// A missing initial solution says how to write it (at the level the run
// starts on); a missing later solution is named alone.
TEST(Vnsolv, MissingInitialSolutionSaysHowToWriteIt) {
  struct Case {
    std::string rin;  // appended to the fixture's
    std::string error;
  };
  const Case cases[] = {
      {"", "cannot open file. File: ./box.rsoa_000000 (write it with vnprep box 1)"},
      {"# FORMATS\nSOLUTION 1\n#\n", "cannot open file. File: ./box.rsob_000000 (write it with vnprep box 1)"},
      {"# TIMESTEP\nFLOWTYPE 1\n#\n", "cannot open file. File: ./box.rsoa_0.00000E+00 (write it with vnprep box 1)"},
      {"# TIMESTEP\nSTARTITER 10\nMAXITER 20\n#\n", "cannot open file. File: ./box.rsoa_000010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rin);
    test::TempDir dir;
    test::copyFixture("vnsolv_startup", dir.path);
    fs::remove(dir.path / "box.rsoa_000000");
    test::writeFile(dir.path / "box.rin", test::readFile(dir.path / "box.rin") + c.rin);
    const RunResult r = vnsolv("box 0", dir.path);
    EXPECT_EQ(r.out, errorLine(c.error));
    EXPECT_EQ(r.status, 1);
  }
}

// Every name a run may write is checked at start-up: a device there (a
// device node, or a link to one), a second name of a file the run reads, or
// a directory, stops it with error 20 naming the file and why, before its
// first iteration and
// before it touches a history file, whichever output would meet it: the
// solutions it saves (periodic, final, or at convergence, of a continued
// steady run; by time, of an unsteady run) and the history files.
TEST(Vnsolv, OutputNameThatIsADeviceOrAnInputIsRefusedAtStartUp) {
  test::TempDir steady, unsteady;
  test::writeBoxEveryInputCase(steady.path);  // 3 iterations, a solution every 2
  test::copyFiles(steady.path, unsteady.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", steady.path).status, 0);
  ASSERT_EQ(vnsolv("box 0", steady.path).status, 0);
  test::editInput(steady.path / "box.rin", {{"STARTITER", "3"}, {"MAXITER", "7"}});
  test::editInput(unsteady.path / "box.rin", {{"FLOWTYPE", "1"}});
  ASSERT_EQ(test::runProgram("vnprep", "box 1", unsteady.path).status, 0);
  struct Case {
    std::string what;
    const test::TempDir& base;
    std::vector<std::string> names;  // besides the solutions the run saves
  };
  const std::string conver = "box_rconv.tec", probe = "box_rprobe_0001.tec";
  const Case cases[] = {{"continued steady run", steady, {"box.rsoa_000005", conver, probe}},
                        {"unsteady run", unsteady, {conver, probe}}};
  for (const Case& c : cases) {
    // The solutions the run saves.
    test::TempDir ref;
    test::copyFiles(c.base.path, ref.path);
    ASSERT_EQ(vnsolv("box 0", ref.path).status, 0);
    std::vector<std::string> names = c.names;
    for (const auto& [name, text] : test::filesOf(ref.path))
      if (name.rfind("box.rsoa_", 0) == 0 && !fs::exists(c.base.path / name)) names.push_back(name);
    ASSERT_GE(names.size(), c.names.size() + 2);
    for (const std::string& name : names) {
      enum class Obstacle { Device, SecondName, Directory };
      for (const Obstacle obstacle : {Obstacle::Device, Obstacle::SecondName, Obstacle::Directory}) {
        const char* what[] = {" a device", " a second name of box.rin", " a directory"};
        SCOPED_TRACE(c.what + ": " + name + what[static_cast<int>(obstacle)]);
        test::TempDir dir;
        test::copyFiles(c.base.path, dir.path);
        const fs::path out = dir.path / name;
        fs::remove(out);
        if (obstacle == Obstacle::Device) {
          if (mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", out);
        } else if (obstacle == Obstacle::SecondName) {
          fs::create_hard_link(dir.path / "box.rin", out);
        } else {
          fs::create_directory(out);
        }
        const test::Files before = test::filesOf(dir.path);
        const RunResult r = vnsolv("box 1", dir.path);
        EXPECT_EQ(r.status, 1);
        const char* why[] = {" (a device, not a file to write)", " (an output that would replace the input file ./box.rin)",
                             " (a directory, not a file to write)"};
        EXPECT_EQ(test::errorLine(r.out), "ERROR (proc. 00000) - cannot open file. File: ./" + name + why[static_cast<int>(obstacle)]);
        EXPECT_EQ(r.out.find("Opening convergence"), std::string::npos) << r.out;
        EXPECT_EQ(test::filesOf(dir.path), before);
      }
    }
  }
}

// The folder of the outputs is checked at start-up as well, as a user who is
// not root meets it: one that cannot be listed still has the history names
// checked (a directory under a probe's), and one in which no file can be
// created stops the run, naming the last solution it may save and the
// reason; both before the first iteration and before any history is touched
// (the unfinished last line of the convergence history stays). Skipped
// unless the test runs as root, which may run the program as another user.
TEST(Vnsolv, OutputFolderThatCannotBeListedOrWrittenIsFoundAtStartUp) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's run needs a test run as root";
  constexpr uid_t kUser = 4343;
  test::TempDir base, bin;
  test::writeBoxEveryInputCase(base.path);  // 3 iterations
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(vnsolv("box 0", base.path).status, 0);
  test::editInput(base.path / "box.rin", {{"STARTITER", "3"}, {"MAXITER", "7"}});
  std::ofstream(base.path / "box_rconv.tec", std::ios::app) << "     4  -2.2966E+00";
  // A copy of the program where another user may run it.
  const fs::path program = bin.path / "vnsolv";
  fs::copy_file(test::program("vnsolv"), program);
  fs::permissions(bin.path, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const struct {
    std::string what;
    fs::perms folder;
    std::string error;
  } cases[] = {
      {"a folder that cannot be listed", fs::perms::owner_write | fs::perms::owner_exec,
       "ERROR (proc. 00000) - cannot open file. File: ./box_rprobe_0001.tec (a directory, not a file to write)"},
      {"a folder in which no file can be created", fs::perms::owner_read | fs::perms::owner_exec,
       "ERROR (proc. 00000) - cannot open file. File: ./box.rsoa_000007 (Permission denied)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFiles(base.path, dir.path);
    if (c.folder == (fs::perms::owner_write | fs::perms::owner_exec)) {
      fs::remove(dir.path / "box_rprobe_0001.tec");
      fs::create_directory(dir.path / "box_rprobe_0001.tec");
    }
    const test::Files before = test::filesOf(dir.path);
    for (const auto& e : fs::directory_iterator(dir.path)) ASSERT_EQ(chown(e.path().c_str(), kUser, kUser), 0);
    ASSERT_EQ(chown(dir.path.c_str(), kUser, kUser), 0);
    fs::permissions(dir.path, c.folder);
    const test::ProgramEnd end =
        test::waitProgram(test::startProgram(program.string(), {"box", "1"}, dir.path, "", 0, kUser), dir.path, 60.0);
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(test::errorLine(end.out), c.error) << end.out;
    EXPECT_EQ(end.out.find("Opening convergence"), std::string::npos) << end.out;
    EXPECT_EQ(test::filesOf(dir.path), before);
  }
}

// File names are composed from the whole case name, however long.
TEST(Vnsolv, LongCaseNameIsNotCut) {
  test::TempDir dir;
  const std::string name(300, 'c');
  RunResult r = vnsolv(name + " 0", dir.path);
  EXPECT_EQ(r.out, errorLine("cannot open file. File: ./" + name + ".rtp"));
}

TEST(Vnsolv, TopologyTotalsCountAllRegions) {
  test::TempDir dir;
  test::writeFile(dir.path / "box.rtp", "t\nt\n2 1\n2\n0 10 20 30\n1\n0 100 100 100\n");
  RunResult r = vnsolv("box 2", dir.path);
  EXPECT_NE(r.out.find("\ntotal no. of cells  =  1006000\nno. of grid regions =        2\n\nReading user input ...\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace vorn
