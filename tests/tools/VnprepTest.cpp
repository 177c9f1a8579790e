// Golden tests of vnprep: command line, console output, the initial solution
// file, the "# INITFLOW" blocks and the wall-coordinates file.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::RunResult;

// The arguments are shell text, so quotes inside them can form blank or empty arguments: "box ' '"
// passes a level of one space.
RunResult vnprep(const std::string& args, const fs::path& dir) { return test::runProgram("vnprep", args, dir); }

// Reads from the fixture itself, not from the temporary copy in which the program runs and writes.
std::string expected(const std::string& fixture, const std::string& file) {
  return test::readFile(test::dataDir() / fixture / file);
}

std::string errorLine(const std::string& text) { return test::errorStopOutput(text); }

// Solution and wall files in the directory.
std::vector<std::string> preparedFiles(const fs::path& dir) {
  // The search matches anywhere in a name, which covers .rsoa and .rsob with whatever follows
  // them. A directory iterator has no fixed order, so a caller that expects more than one file has
  // to sort the names.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.find(".rso") != std::string::npos || n.find(".rwall") != std::string::npos) names.push_back(n);
  }
  return names;
}

// Replaces the first match only. A text that is not found fails the test, since the case would
// otherwise run on unedited input and might pass without testing its point. The ASSERT macros need
// a function returning void, so the text is changed in place.
void replaceText(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Initialised by position: velocity, then pressure, then density. The conservative values start
// with the density instead.
struct State {
  double u, v, w, p, rho;
};

// What vnprep is expected to write where the input has no "# INITFLOW" section.
constexpr State kDefaultState{100.0, 0.0, 0.0, 1.0e5, 1.2};

// The five conservative values of a state (gamma 1.4).
std::vector<double> conservative(const State& s) {
  // Density, the three momentum components and the total energy, kinetic part plus p / (gamma -
  // 1). The results are compared exactly, so regrouping these terms could break the tests through
  // a different last bit.
  return {s.rho, s.rho * s.u, s.rho * s.v, s.rho * s.w,
          0.5 * (s.u * s.u + s.v * s.v + s.w * s.w) * s.rho + s.p / (1.4 - 1.0)};
}

// The conservative record of nc cells holds each component in all cells,
// component after component.
void expectUniformState(const std::vector<double>& record, long long nc, const State& s) {
  // Checked before the loop, which indexes the record up to 5 * nc - 1.
  ASSERT_EQ(static_cast<long long>(record.size()), 5 * nc);
  const std::vector<double> q = conservative(s);
  // Component c starts at c * nc: with 336 cells the energies begin at index 1344.
  for (int c = 0; c < 5; ++c)
    for (long long n = 0; n < nc; ++n) ASSERT_EQ(record[static_cast<std::size_t>(c * nc + n)], q[c]) << c << " " << n;
}

TEST(Vnprep, UsageWhenAnArgumentIsMissingOrBlank) {
  test::TempDir dir;
  test::copyFixture("prep_box", dir.path);
  // In turn: no argument, no level, a blank level, a blank case name, an empty level.
  for (const char* args : {"", "box", "box ' '", "' ' 1", "box ''"}) {
    RunResult r = vnprep(args, dir.path);
    EXPECT_EQ(r.out, expected("prep_box", "expected_usage.txt")) << args;
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_TRUE(preparedFiles(dir.path).empty()) << args;
  }
}

TEST(Vnprep, LevelWhoseFirstCharacterIsNoDigitEndsWithStatus2) {
  test::TempDir dir;
  test::copyFixture("prep_box", dir.path);
  // "+1" and "-1" would pass as numbers, so they show that the first character alone is tested.
  for (const char* level : {"x", "+1", "-1"}) {
    const fs::path err = dir.path / "stderr.txt";
    // The redirection inside the braces applies to vnprep itself, so its message lands in
    // stderr.txt however the output of the whole command is collected. The file is overwritten on
    // each pass.
    RunResult r =
        test::run("{ '" + test::program("vnprep") + "' box " + level + " 2>'" + err.string() + "'; }", dir.path);
    EXPECT_EQ(r.status, 2) << level;
    EXPECT_NE(test::readFile(err), "") << level;
    EXPECT_EQ(r.out.find("Generating"), std::string::npos) << level;
    EXPECT_TRUE(preparedFiles(dir.path).empty()) << level;
  }
}

// One region of 4 x 4 x 4 cells, two grid levels, no "# INITFLOW" section.
TEST(Vnprep, LaminarCaseWritesTheDefaultStateInEveryCell) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;  // of box.rin
    std::string level;
    std::string file;
    bool binary;
    int ni, nj, nk;
  };
  // Replaces one line by two, adding a start time. The expected file name still carries
  // 0.00000E+00, not 0.5.
  const std::string unsteady = "FLOWTYPE     1\nSTARTTIME    0.5";
  // The level rows share one rule: only the first character counts, and a blank or 0 there means
  // 1. So "12" gives level 1, and so does a blank followed by 2. On level 2 the 4 cells of each
  // direction become 2.
  const Case cases[] = {
      {"steady, text", {}, "1", "box.rsoa_000000", false, 4, 4, 4},
      {"steady, binary", {{"SOLUTION   0", "SOLUTION   1"}}, "1", "box.rsob_000000", true, 4, 4, 4},
      {"unsteady at any start time", {{"FLOWTYPE     0", unsteady}}, "1", "box.rsoa_0.00000E+00", false, 4, 4, 4},
      {"level 0 means 1", {}, "0", "box.rsoa_000000", false, 4, 4, 4},
      {"leading blank means 1", {}, "' 2'", "box.rsoa_000000", false, 4, 4, 4},
      {"one character is read", {}, "12", "box.rsoa_000000", false, 4, 4, 4},
      {"coarse level", {}, "2", "box.rsoa_000000", false, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFixture("prep_box", dir.path);
    std::string rin = test::readFile(dir.path / "box.rin");
    for (const auto& [from, to] : c.edits) replaceText(rin, from, to);
    test::writeFile(dir.path / "box.rin", rin);

    RunResult r = vnprep("box " + c.level, dir.path);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected("prep_box", "expected_stdout.txt"));
    ASSERT_EQ(preparedFiles(dir.path), std::vector<std::string>{c.file});

    // The records include two dummy layers on either side: 4 cells give 8 in each direction, 512
    // in all, and the coarse level 6 in each direction, 216 in all.
    const long long nc = static_cast<long long>(c.ni + 4) * (c.nj + 4) * (c.nk + 4);
    std::vector<std::vector<double>> rec;
    // The middle record holds 32-bit integers, the others doubles. Decoding them all to doubles
    // lets the checks below serve both formats.
    if (c.binary) {
      const std::vector<std::string> raw = test::binaryRecords(dir.path / c.file);
      ASSERT_EQ(raw.size(), 3u);
      rec = {test::decode<double>(raw[0]), test::decode<std::int32_t>(raw[1]), test::decode<double>(raw[2])};
    } else {
      rec = test::textRecords(dir.path / c.file);
      ASSERT_EQ(rec.size(), 3u);
    }
    EXPECT_EQ(rec[0], (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(rec[1], (std::vector<double>{1, static_cast<double>(c.ni), static_cast<double>(c.nj),
                                           static_cast<double>(c.nk), 2}));
    expectUniformState(rec[2], nc, kDefaultState);
    // Tests the helper with a number worked out by hand, so that it cannot share a mistake with
    // the program: 0.5 * 100^2 * 1.2 = 6000 plus 1e5 / 0.4 = 250000. Since 1.4 - 1.0 is not
    // exactly 0.4 in doubles, this comparison allows for rounding.
    EXPECT_DOUBLE_EQ(conservative(kDefaultState)[4], 256000.0);
  }
}

TEST(Vnprep, LevelAboveTheCaseStops) {
  test::TempDir dir;
  test::copyFixture("prep_box", dir.path);
  RunResult r = vnprep("box 3", dir.path);
  EXPECT_EQ(r.status, 1);
  const std::string stop = errorLine("no such grid level possible. Grid level= 3 (max. level= 2).");
  // The sizes are unsigned: with an output shorter than the stop text the difference below would
  // wrap and substr would throw, hiding the actual failure.
  ASSERT_GE(r.out.size(), stop.size());
  EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
  EXPECT_NE(r.out.find("Setting up grid levels ...\n"), std::string::npos);
  EXPECT_TRUE(preparedFiles(dir.path).empty());
}

// A topology claiming 400 x 400 x 400 cells beside a grid file of 4 x 4 x 4
// stops before anything is allocated for its cells, as in every program that
// reads the grid, also for an inviscid case whose grid vnprep never reads.
TEST(Vnprep, TopologyLargerThanItsGridFileStopsBeforeAllocating) {
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary grid" : "text grid");
    test::TempDir dir;
    test::copyFixture("prep_box", dir.path);
    const test::CaseGrid box = test::singleRegion(test::boxBlock(4, 4, 4), {80, 80, 60, 60, 60, 60});
    std::string rtp = test::topologyText(box, 2);
    // Each 4 that follows four blanks becomes 400 within the same five characters, so the columns
    // of the file stay in place.
    for (std::size_t at; (at = rtp.find("    4")) != std::string::npos;) rtp.replace(at, 5, "  400");
    test::writeFile(dir.path / "box.rtp", rtp);
    if (binary) {
      std::string rin = test::readFile(dir.path / "box.rin");
      replaceText(rin, "GRID       0", "GRID       1");
      test::writeFile(dir.path / "box.rin", rin);
      // The topology asks for 401^3 nodes, about 64 million, with three coordinates each; 1000
      // bytes cannot hold them.
      test::writeFile(dir.path / "box.rgrb", std::string(1000, '\0'));
    } else {
      test::writeFile(dir.path / "box.rgra", test::gridText(box));
    }
    // The memory limit is there to expose an allocation for the 64 million cells, which would end
    // the run in some other way than with the error line expected below.
    const RunResult r = test::run(test::memoryLimit(1 << 20) + "'" + test::program("vnprep") + "' box 1", dir.path);
    EXPECT_EQ(r.status, 1);
    const std::string stop = errorLine(std::string("cannot read from file. File: ./box.") + (binary ? "rgrb" : "rgra"));
    ASSERT_GE(r.out.size(), stop.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
    EXPECT_EQ(r.out.find("Generating"), std::string::npos);
    EXPECT_TRUE(preparedFiles(dir.path).empty());
  }
}

// An inviscid case whose grid vnprep does not need still has its grid file
// checked against the topology, region by region and to its last value,
// before a solution is written.
TEST(Vnprep, GridFileThatCannotHoldTheTopologyStops) {
  struct Case {
    const char* what;
    test::CaseGrid topology, grid;
    bool binaryData, binaryName;  // the grid's records in binary form; its name and the input's GRID
    double keep;                  // the part of the grid file kept (1: all of it)
    const char* stop;             // the error text before "File: <grid>"
  };
  const std::array<int, 6> types{80, 80, 60, 60, 60, 60};
  const test::CaseGrid one = test::singleRegion(test::boxBlock(4, 4, 4), types);
  const test::CaseGrid long64 = test::singleRegion(test::boxBlock(4, 64, 4), types);
  // The first row agrees in region 1 and runs out of file at region 2. The grid of three regions
  // has 3 * 64 = 192 cells, just as many as the single 12 x 4 x 4 region, so a comparison of
  // totals would miss it; the counts of region 1 tell them apart.
  const Case cases[] = {
      {"two regions over a grid of one", test::cutBlock(test::boxBlock(8, 4, 4), 2, 1, types), one, false, false,
       1.0, "cannot read from file."},
      {"binary grid under the text name", one, one, true, false, 1.0, "cannot read from file."},
      {"grid of three regions of as many cells", test::singleRegion(test::boxBlock(12, 4, 4), types),
       test::cutBlock(test::boxBlock(12, 4, 4), 3, 1, types), false, false, 1.0,
       "grid dimensions not the same as in topology file. Region     1, ipc=      4, jpc=      4, kpc=      4."},
      {"60 cells against 64", long64, test::singleRegion(test::boxBlock(4, 60, 4), types), false, false, 1.0,
       "grid dimensions not the same as in topology file. Region     1, ipc=      4, jpc=     60, kpc=      4."},
      {"text grid cut short", long64, long64, false, false, 0.6, "cannot read from file."},
      {"binary grid cut short", long64, long64, true, true, 0.6, "cannot read from file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFixture("prep_box", dir.path);
    test::writeFile(dir.path / "box.rtp", test::topologyText(c.topology, 1));
    std::string grid = c.binaryData ? test::gridBinary(c.grid) : test::gridText(c.grid);
    // A factor of 1 keeps the whole text. The 4 x 64 x 4 grid has 5 * 65 * 5 = 1625 nodes, so a
    // cut at 0.6 falls well inside the coordinates, after counts that agree.
    grid.resize(static_cast<std::size_t>(static_cast<double>(grid.size()) * c.keep));
    const std::string name = c.binaryName ? "box.rgrb" : "box.rgra";
    test::writeFile(dir.path / name, grid);
    if (c.binaryName) {
      std::string rin = test::readFile(dir.path / "box.rin");
      replaceText(rin, "GRID       0", "GRID       1");
      test::writeFile(dir.path / "box.rin", rin);
    }
    const RunResult r = vnprep("box 1", dir.path);
    EXPECT_EQ(r.status, 1);
    // The error line names the grid file (a read error adds where it failed).
    const std::string stop = "\nERROR (proc. 00000) - " + std::string(c.stop) + " File: ./" + name;
    const auto at = r.out.rfind("\nERROR");
    // Without this branch substr would throw on npos and the output of the run would not be shown.
    if (at == std::string::npos) {
      ADD_FAILURE() << "no error stop:\n" << r.out;
    } else {
      EXPECT_EQ(r.out.substr(at, stop.size()), stop);
      // The search starts behind the newline that opens the error line, so it finds the one that
      // ends it.
      EXPECT_EQ(r.out.find('\n', at + 1), r.out.size() - 2) << r.out;  // the last line but the empty one
    }
    EXPECT_EQ(r.out.find("Generating"), std::string::npos);
    EXPECT_TRUE(preparedFiles(dir.path).empty());
  }
}

// A grid name that holds no file (a directory, pipe, socket or device) is no
// missing grid: vnprep stops on it, naming it, also in an inviscid case that
// needs no grid. A turbulent case needs its grid: a missing one stops it too.
// Either way the solution of an earlier run stays as it was.
TEST(Vnprep, GridNameThatHoldsNoFileOrAMissingGridThatIsNeededStops) {
  struct Case {
    const char* what;
    const char* fixture;
    // One of the words directory, pipe, socket or missing; anything else is taken as a path to
    // link to.
    const char* kind;  // what stands under the grid's name
    bool binary;       // GRID 1 in the input
  };
  const Case cases[] = {
      {"inviscid, directory", "prep_box", "directory", false}, {"inviscid, pipe", "prep_box", "pipe", false},
      {"inviscid, socket", "prep_box", "socket", false},       {"inviscid, device", "prep_box", "/dev/null", true},
      {"turbulent, missing", "prep_duct", "missing", true},     {"turbulent, directory", "prep_duct", "directory", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFixture(c.fixture, dir.path);
    // Drops "prep_" from the fixture name: "prep_box" gives the case name "box".
    const std::string name = std::string(c.fixture).substr(5);
    const fs::path grid = dir.path / (name + (c.binary ? ".rgrb" : ".rgra"));
    // The name has to be free before something else is put there. Where the fixture has no file of
    // that name, as may be with a binary grid, remove just returns false.
    fs::remove(grid);
    if (c.binary) {
      std::string rin = test::readFile(dir.path / (name + ".rin"));
      replaceText(rin, "GRID       0", "GRID       1");
      test::writeFile(dir.path / (name + ".rin"), rin);
    }
    const std::string kind = c.kind;
    if (kind == "directory") {
      fs::create_directory(grid);
    } else if (kind == "pipe") {
      ASSERT_EQ(mkfifo(grid.c_str(), 0644), 0);
    } else if (kind == "socket") {
      // Binding a Unix socket creates its entry in the file system, and the entry remains after
      // the descriptor is closed.
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      // sun_path is a fixed array; the strict comparison leaves room for the terminating zero that
      // strcpy writes.
      ASSERT_LT(grid.string().size(), sizeof(addr.sun_path));
      std::strcpy(addr.sun_path, grid.c_str());
      ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
      close(fd);
    } else if (kind != "missing") {
      // A link to the device is enough, as opening it follows the link; creating a device node
      // takes special rights.
      fs::create_symlink(kind, grid);
    }
    // Bears the very name a steady text run would write, so a run that went on too far would show
    // as a changed file.
    test::writeFile(dir.path / (name + ".rsoa_000000"), "earlier solution\n");
    const test::Files before = test::filesOf(dir.path);
    // Opening a pipe that has no writer can block for ever. After 60 seconds timeout ends the
    // program with a status other than 1, so a hang fails the test instead of stalling it.
    const RunResult r = test::run("timeout 60 '" + test::program("vnprep") + "' " + name + " 1", dir.path);
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string line = test::errorLine(r.out);
    EXPECT_EQ(line.rfind("ERROR (proc. 00000) - ", 0), 0u) << r.out;
    EXPECT_NE(line.find("File: ./" + grid.filename().string()), std::string::npos) << line;
    EXPECT_EQ(r.out.find("Generating"), std::string::npos);
    EXPECT_TRUE(test::filesOf(dir.path) == before) << "files written or changed";
  }
}

// Two inviscid regions (4 x 3 x 2 and 2 x 2 x 2 cells).
TEST(Vnprep, InitflowBlocksSetTheStateOfTheirRegions) {
  const State a{10.0, 1.0, 2.0, 1.0e5, 1.0};
  const State b{20.0, -3.0, 0.5, 2.0e5, 0.8};
  // "1 2" is a range and covers both regions, so a block that follows for region 2 has something
  // to override.
  const std::string blockA =
      "# INITFLOW\nREGION     1 2\nVELX       10.0\nVELY       1.0\nVELZ       2.0\n"
      "PRESS      1.0e5\nDENS       1.0\n#\n";
  // The negative pressure and density are deliberate: state b expects 2.0e5 and 0.8.
  const std::string blockB =
      "# INITFLOW\nREGION     2 2\nVELX       20.0\nVELY       -3.0\nVELZ       0.5\n"
      "PRESS      -2.0e5\nDENS       -0.8\n#\n";
  // The keys stand in reverse order, so the result must not depend on their sequence.
  const std::string blockAllRegions =
      "# INITFLOW\nDENS       1.0\nPRESS      1.0e5\nVELZ       2.0\nVELY       1.0\n"
      "VELX       10.0\n#\n";
  struct Case {
    const char* what;
    std::string initflow;
    State region1, region2;
  };
  // The last row cuts the closing "#" line off block A. The header of block B then serves only to
  // end block A, and the keys after it have no effect, so region 2 keeps state a instead of b.
  const Case cases[] = {
      {"no section: defaults", "", kDefaultState, kDefaultState},
      {"the later block wins; pressure and density as absolute values", blockA + blockB, a, b},
      {"a block without region line covers all regions", blockAllRegions, a, a},
      {"a header right after the keys closes the block and opens none", blockA.substr(0, blockA.size() - 2) + blockB, a,
       a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFixture("prep_duct", dir.path);
    test::writeFile(dir.path / "duct.rin", "Two inviscid regions.\n\n" + c.initflow + "# FORMATS\nSOLUTION   0\n#\n");
    RunResult r = vnprep("duct 1", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(preparedFiles(dir.path), std::vector<std::string>{"duct.rsoa_000000"});
    const auto rec = test::textRecords(dir.path / "duct.rsoa_000000");
    // One leading record, then two for each region: its numbers and its conservative values. The
    // turbulent case below has one more.
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[1], (std::vector<double>{1, 4, 3, 2, 2}));
    // Cells with two dummy layers on either side: 4 x 3 x 2 becomes 8 x 7 x 6 = 336, and 2 x 2 x 2
    // becomes 216.
    expectUniformState(rec[2], 8 * 7 * 6, c.region1);
    EXPECT_EQ(rec[3], (std::vector<double>{2, 2, 2, 2, 2}));
    expectUniformState(rec[4], 6 * 6 * 6, c.region2);
  }
}

TEST(Vnprep, InitflowBlockMissingAKeyStops) {
  test::TempDir dir;
  test::copyFixture("prep_duct", dir.path);
  const std::string complete =
      "# INITFLOW\nVELX       1.0\nVELY       0.0\nVELZ       0.0\nPRESS      1.0e5\n"
      "DENS       1.0\n#\n";
  const std::string noDensity =
      "# INITFLOW\nREGION     2 2\nVELX       1.0\nVELY       0.0\nVELZ       0.0\n"
      "PRESS      1.0e5\n#\n";
  test::writeFile(dir.path / "duct.rin", complete + noDensity);
  RunResult r = vnprep("duct 1", dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(r.out.find("\nERROR")),
            errorLine("value(s) undefined. Section INITFLOW. File: ./duct.rin, section # INITFLOW of line 8, key DENS"));
  // The input is rejected while it is being read, before the grid levels are set up.
  EXPECT_EQ(r.out.find("Setting up grid levels"), std::string::npos);
  EXPECT_TRUE(preparedFiles(dir.path).empty());
}

// Region 1 (4 x 3 x 2 cells) is viscous with the Spalart-Allmaras model and
// has no-slip walls on face 2 and on cells 1..2 (k) x 1..2 (i) of face 3;
// region 2 (2 x 2 x 2 cells) is inviscid with slip walls only.
TEST(Vnprep, TurbulentCaseWritesTurbulenceRecordAndWallCoordinates) {
  test::TempDir dir;
  test::copyFixture("prep_duct", dir.path);
  RunResult r = vnprep("duct 1", dir.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected("prep_duct", "expected_stdout.txt"));
  // STARTITER 500 in the input: the initial file is still that of iteration 0
  std::vector<std::string> files = preparedFiles(dir.path);
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files, (std::vector<std::string>{"duct.rsoa_000000", "duct.rwall"}));

  const auto rec = test::textRecords(dir.path / "duct.rsoa_000000");
  // One leading record, three for region 1 with its turbulence values, two for region 2, which has
  // none. The region records end in 1 and 0 accordingly.
  ASSERT_EQ(rec.size(), 6u);
  EXPECT_EQ(rec[0], (std::vector<double>{0.0, 1.0, 1.0}));
  EXPECT_EQ(rec[1], (std::vector<double>{1, 4, 3, 2, 2, 1}));
  expectUniformState(rec[2], 336, State{50.0, -5.0, 2.5, 9.0e4, 1.1});
  ASSERT_EQ(rec[3].size(), 336u);
  // About 8.18e-5, with 1.1 being the density of the state above. The comparison is exact, so the
  // order of the operations matters.
  for (double v : rec[3]) ASSERT_EQ(v, 1.8e-5 / 1.1 * 5.0);
  EXPECT_EQ(rec[4], (std::vector<double>{2, 2, 2, 2, 2, 0}));
  expectUniformState(rec[5], 216, State{50.0, -5.0, 2.5, 9.0e4, 1.1});

  // Grid lines x = 0.1 n + 0.01 n^2, y = 0.2 n + 0.03 n^2, z = 0.3 n + 0.05 n^2 (n = index - 1).
  auto x = [](int i) { return 0.1 * (i - 1) + 0.01 * (i - 1) * (i - 1); };
  auto y = [](int j) { return 0.2 * (j - 1) + 0.03 * (j - 1) * (j - 1); };
  auto z = [](int k) { return 0.3 * (k - 1) + 0.05 * (k - 1) * (k - 1); };
  // The expected face centres, in the order of the file: patch after patch, k in the outer loop.
  // Each coordinate depends on one index only, so the mean of two nodes in a direction equals the
  // mean of the four corners. On face 2, x(5) = 0.4 + 0.16 = 0.56.
  std::vector<std::vector<double>> centres;
  for (int k = 1; k <= 2; ++k)  // face 2: node plane i = 5
    for (int j = 1; j <= 3; ++j) centres.push_back({x(5), 0.5 * (y(j) + y(j + 1)), 0.5 * (z(k) + z(k + 1))});
  for (int k = 1; k <= 2; ++k)  // face 3, cells i = 1..2: node plane j = 1
    for (int i = 1; i <= 2; ++i) centres.push_back({0.5 * (x(i) + x(i + 1)), y(1), 0.5 * (z(k) + z(k + 1))});

  const std::vector<std::string> wall = test::binaryRecords(dir.path / "duct.rwall");
  // Face 2 has 3 x 2 = 6 wall faces and the patch on face 3 has 2 x 2 = 4. Their ten records of
  // three coordinates follow two leading integers, the second of which is that count. The last
  // record is the 0 of region 2, which has slip walls only.
  ASSERT_EQ(wall.size(), 1u + 1u + centres.size() + 1u);
  EXPECT_EQ(test::decode<std::int32_t>(wall[0]), std::vector<double>{2});
  EXPECT_EQ(test::decode<std::int32_t>(wall[1]), std::vector<double>{10});
  for (std::size_t n = 0; n < centres.size(); ++n) {
    const std::vector<double> p = test::decode<double>(wall[2 + n]);
    ASSERT_EQ(p.size(), 3u);
    // A tolerance is needed because a mean summed in another order may differ in its last bits.
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(p[d], centres[n][d], 1e-15) << "face " << n << " component " << d;
  }
  EXPECT_EQ(test::decode<std::int32_t>(wall.back()), std::vector<double>{0});
}

}  // namespace
}  // namespace vorn
