// Golden tests of vnsplit: command line, console output, the split grid and
// topology files, conversion between text and binary grids, the error stops,
// and split cases that the solver starts from.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CaseFiles.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::RunResult;

RunResult vnsplit(const std::string& args, const fs::path& dir) { return test::runProgram("vnsplit", args, dir); }

// The case `name` in dir given user and boundary input (the box's), prepared
// by vnprep and run by vnsolv; an empty result when vnprep fails.
RunResult prepareAndRun(const fs::path& dir, const std::string& name, const test::RunSettings& settings) {
  test::writeFile(dir / (name + ".rin"), test::userInputText(settings));
  test::writeFile(dir / (name + ".rbc"), test::boundaryInputText());
  const RunResult prep = test::runProgram("vnprep", name + " 1", dir);
  EXPECT_EQ(prep.status, 0) << prep.out;
  if (prep.status != 0) return {prep.out, -1};
  return test::vnsolv(dir, name);
}

std::string expected(const std::string& file) { return test::readFile(test::dataDir() / "vnsplit_box" / file); }

// The files that vnsplit writes (also unfinished ones).
std::vector<std::string> splitFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.find("_split") != std::string::npos) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The case "box": one region of ni x nj x nk cells, periodic in i, slip walls
// in j, a no-slip wall at k-min and farfield at k-max.
test::CaseGrid boxCase(int ni, int nj, int nk) {
  return test::singleRegion(test::boxBlock(ni, nj, nk),
                            {test::PERIODIC_FACES, test::PERIODIC_FACES, 60, 60, 70, 80});
}

void writeBox(const fs::path& dir, int ni, int nj, int nk) {
  test::writeTopologyAndGrid(dir, "box", boxCase(ni, nj, nk), 1);
}

// The numbers of regions and of grid levels in the counts line of a topology file.
std::pair<int, int> countsOf(const fs::path& rtp) {
  std::istringstream line(test::linesOf(test::readFile(rtp)).at(2));
  std::pair<int, int> counts{0, 0};
  line >> counts.first >> counts.second;
  return counts;
}

TEST(Vnsplit, UsageWhenAnArgumentIsMissingOrBlank) {
  test::TempDir dir;
  writeBox(dir.path, 4, 4, 4);
  for (const char* args : {"", "box 2 1", "box 2 1 ' '", "' ' 2 1 1", "box '' 1 1", "box 2 '  ' 1"}) {
    const RunResult r = vnsplit(args, dir.path);
    EXPECT_EQ(r.out, expected("usage.txt")) << args;
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_TRUE(splitFiles(dir.path).empty()) << args;
  }
}

TEST(Vnsplit, NumberThatDoesNotReadEndsWithStatus2BeforeTheTopology) {
  test::TempDir dir;
  writeBox(dir.path, 4, 4, 4);
  for (const char* args : {"box + 1 1", "box 1a 1 1", "box x 1 1", "box '1-2' 1 1", "box 2 x 1", "box 2 1 +",
                           "box 2 1 -1"}) {
    const fs::path err = dir.path / "stderr.txt";
    const RunResult r =
        test::run("{ '" + test::program("vnsplit") + "' " + args + " 2>'" + err.string() + "'; }", dir.path);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(test::readFile(err), "") << args;
    EXPECT_EQ(r.out, test::bannerOf("vnsplit_box")) << args;
    EXPECT_TRUE(splitFiles(dir.path).empty()) << args;
  }
}

// The first three characters of <parts>, blanks removed, give the count.
TEST(Vnsplit, PartsAreReadFromTheirFirstThreeCharacters) {
  const std::pair<const char*, int> cases[] = {{"-6", 6}, {"1000", 100}, {"'1 2'", 12}, {"' 5 '", 5}, {"+3", 3}};
  for (const auto& [parts, regions] : cases) {
    test::TempDir dir;
    writeBox(dir.path, 16, 16, 16);
    const RunResult r = vnsplit(std::string("box ") + parts + " 1 1", dir.path);
    ASSERT_EQ(r.status, 0) << parts << "\n" << r.out;
    EXPECT_EQ(countsOf(dir.path / "box_split.rtp").first, regions) << parts;
  }
}

// 1 selects the text grid, any other digit the binary one. Converting back
// the converted grid gives the numbers of the first.
TEST(Vnsplit, ConversionRewritesTheGridWithoutTopology) {
  test::TempDir dir;
  test::writeTopologyAndGrid(dir.path, "box", test::cutBlock(test::distortedBox(6, 4, 3, 17u), 2, 1, {80, 80, 60, 60, 60, 60}),
                             1);
  const auto text = test::textRecords(dir.path / "box.rgra");
  for (const char* out : {"2", "0", "9"}) {
    const RunResult r = vnsplit(std::string("box 0 1 ") + out, dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(splitFiles(dir.path), std::vector<std::string>{"box_split.rgrb"}) << out;
    const auto binary = test::binaryRecords(dir.path / "box_split.rgrb");
    ASSERT_EQ(binary.size(), text.size()) << out;
    for (std::size_t n = 0; n < text.size(); ++n)
      EXPECT_EQ(n % 2 == 1 ? test::decode<std::int32_t>(binary[n]) : test::decode<double>(binary[n]), text[n])
          << "record " << n << ", format-out " << out;
  }
  EXPECT_EQ(vnsplit("box 0 1 2", dir.path).out, expected("convert_stdout.txt"));

  fs::copy(dir.path / "box.rtp", dir.path / "box_split.rtp");
  const RunResult back = vnsplit("box_split 0 2 1", dir.path);
  ASSERT_EQ(back.status, 0) << back.out;
  EXPECT_FALSE(fs::exists(dir.path / "box_split_split.rtp"));
  EXPECT_EQ(test::textRecords(dir.path / "box_split_split.rgra"), text);
}

// One region of 10 x 10 x 10 cells in two: cut in k (ties go to k) into two
// regions of 10 x 10 x 5 cells joined by the cut; the periodic pair in i is
// cut with them and each half is periodic with itself. One grid level, as
// the case had: on a second, the 5 cells of the lower half in k would leave
// its cut face inside its coarse cells, apart from the upper half's.
TEST(Vnsplit, SplitWritesGridAndTopologyAndReportsTheCells) {
  test::TempDir dir;
  const test::CaseGrid box = boxCase(10, 10, 10);
  test::writeTopologyAndGrid(dir.path, "box", box, 1);
  const RunResult r = vnsplit("box 2 1 1", dir.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected("split_stdout.txt"));
  EXPECT_EQ(splitFiles(dir.path), (std::vector<std::string>{"box_split.rgra", "box_split.rtp"}));
  EXPECT_EQ(test::readFile(dir.path / "box_split.rtp"), expected("box_split.rtp"));

  test::CaseGrid halves;
  halves.blocks = {test::subBlock(box.blocks[0], 1, 10, 1, 10, 1, 5), test::subBlock(box.blocks[0], 1, 10, 1, 10, 6, 10)};
  halves.patches = {{}, {}};
  test::TempDir want;
  test::writeFile(want.path / "halves.rgra", test::gridText(halves));
  EXPECT_EQ(test::textRecords(dir.path / "box_split.rgra"), test::textRecords(want.path / "halves.rgra"));
}

// Three regions of 1000, 2000 and 4000 cells and <parts> 3: nothing is cut,
// grid and topology are rewritten with the grid levels that every region
// holds in a run (10 cells: 4 levels; the case had 6), and the report
// compares the regions.
TEST(Vnsplit, AsManyPartsAsRegionsRewritesTheCase) {
  test::TempDir dir;
  test::CaseGrid cg;
  for (const auto& n : {std::array<int, 3>{10, 10, 10}, {20, 10, 10}, {20, 20, 10}})
    test::addBlock(cg, test::boxBlock(n[0], n[1], n[2]), {60, 60, 60, 60, 60, 60});
  test::writeTopologyAndGrid(dir.path, "box", cg, 6);
  const RunResult r = vnsplit("box 3 1 1", dir.path);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nSplitting grid ...\n\nStoring grid and topology ...\n  - region 00001\n  - region 00002\n"
                       "  - region 00003\n\nWARNING - the split case has 4 grid levels, the case had 6.\n\n"
                       "Min. number of cells :     1000\nMax. number of cells :     4000\n"
                       "Ratio of both numbers:  4.00000E+00\n\nFinished.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(countsOf(dir.path / "box_split.rtp"), (std::pair<int, int>{3, 4}));
  EXPECT_EQ(test::textRecords(dir.path / "box_split.rgra"), test::textRecords(dir.path / "box.rgra"));
}

// Cases on 2 grid levels (farfield at the i ends, slip walls elsewhere). A
// plate of 16 x 8 x 2 cells keeps its levels wherever every part holds a cell
// on level 2 and two across each cut; below that the split case has fewer,
// with a warning. A box of 8 x 4 x 4 cells whose j-min face has the patches
// i 1..5 and 6..8 has a patch of one cell in its upper half, which level 2
// would leave without a cell: one level, with the warning, although every
// half has 4 cells in every direction. The split cases run in the solver on
// the levels written.
TEST(Vnsplit, SplitKeepsTheGridLevelsOfTheCaseThatEveryPartHolds) {
  struct Case {
    const char* what;
    test::CaseGrid grid;
    int parts;
    int levels;  // of the split case
    bool warned;
  };
  const test::CaseGrid plate = test::singleRegion(test::boxBlock(16, 8, 2), {80, 80, 60, 60, 60, 60});
  test::CaseGrid cutFace = test::singleRegion(test::boxBlock(8, 4, 4), {80, 80, 60, 60, 60, 60});
  cutFace.patches[0][2] = {60, 3, 1, 4, 1, 5};
  cutFace.patches[0].insert(cutFace.patches[0].begin() + 3, test::TopologyPatch{60, 3, 1, 4, 6, 8});
  const Case cases[] = {{"plate", plate, 4, 2, false},
                        {"plate", plate, 8, 2, false},
                        {"plate", plate, 9, 1, true},
                        {"patch of one cell in a part", cutFace, 2, 1, true}};
  test::RunSettings settings;
  settings.maxIter = 2;
  settings.prnIter = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.parts) + " parts");
    test::TempDir dir;
    test::writeTopologyAndGrid(dir.path, "plate", c.grid, 2);
    const RunResult r = vnsplit("plate " + std::to_string(c.parts) + " 1 1", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(countsOf(dir.path / "plate_split.rtp"), (std::pair<int, int>{c.parts, c.levels}));
    const std::string warning = "\nWARNING - the split case has 1 grid levels, the case had 2.\n\nMin. number";
    EXPECT_EQ(r.out.find(warning) != std::string::npos, c.warned) << r.out;
    EXPECT_EQ(r.out.find("WARNING") != std::string::npos, c.warned) << r.out;

    test::writeFile(dir.path / "plate_split.rin", test::userInputText(settings));
    test::writeFile(dir.path / "plate_split.rbc", test::boundaryInputText());
    const RunResult prep = test::runProgram("vnprep", "plate_split 1", dir.path);
    ASSERT_EQ(prep.status, 0) << prep.out;
    const RunResult solv = test::vnsolv(dir.path, "plate_split", 2);
    EXPECT_EQ(solv.status, 0) << solv.out;
    EXPECT_EQ(solv.out.find("ERROR"), std::string::npos) << solv.out;
    EXPECT_EQ(test::convergenceLines(solv.out).size(), 2u) << solv.out;
  }
}

// A three-level channel (far field at the i ends, slip walls elsewhere) in
// two: 36 cells are cut 16 | 20, on the cells of level 3, and the split case
// keeps the three levels (cut at the half, 18 | 18, its cut face would lie
// inside the cells of level 3). 12 x 4 x 4 cells have no such cut (parts of
// 4 cells hold one cell across the cut on level 3): cut at the half, two
// levels, with the warning. The split cases run in the solver.
TEST(Vnsplit, CutKeepsTheGridLevelsOfTheCaseWhereACutCan) {
  struct Case {
    test::Ijk cells;
    int lower, upper;  // cells in i of the two regions
    int levels;        // of the split case
  };
  const Case cases[] = {{{36, 16, 8}, 16, 20, 3}, {{12, 4, 4}, 6, 6, 2}};
  test::RunSettings settings;
  settings.maxIter = 2;
  settings.prnIter = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cells[0]) + " cells");
    test::TempDir dir;
    const test::CaseGrid channel =
        test::singleRegion(test::boxBlock(c.cells[0], c.cells[1], c.cells[2]), {80, 80, 60, 60, 60, 60});
    test::writeTopologyAndGrid(dir.path, "channel", channel, 3);
    const RunResult r = vnsplit("channel 2 1 1", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(countsOf(dir.path / "channel_split.rtp"), (std::pair<int, int>{2, c.levels}));
    const std::vector<std::string> lines = test::linesOf(test::readFile(dir.path / "channel_split.rtp"));
    std::istringstream lower(lines.at(4)), upper(lines.at(12));
    int patches = 0, ni = 0;
    lower >> patches >> ni;
    EXPECT_EQ(ni, c.lower);
    upper >> patches >> ni;
    EXPECT_EQ(ni, c.upper);
    EXPECT_EQ(r.out.find("WARNING - the split case has 2 grid levels, the case had 3.") != std::string::npos,
              c.levels < 3)
        << r.out;
    const RunResult solv = prepareAndRun(dir.path, "channel_split", settings);
    EXPECT_EQ(solv.status, 0) << solv.out;
    EXPECT_EQ(test::convergenceLines(solv.out).size(), 2u) << solv.out;
  }
}

// The wing on a C-H grid of 32 x 16 x 32 cells, three levels, cut in two
// across the span: the halves of 32 x 16 x 16 cells keep two cells in every
// direction on four levels, and the split case takes them where its patch
// boundaries lie on the cells of level 4 (the wake cut at i 8|9 and 24|25,
// the tip at k 8|9), with a line saying so. With the tip at k 12|13, inside
// the cells of level 4, it keeps the case's three levels. The split cases
// run on the levels written.
TEST(Vnsplit, SplitWritesNoMoreLevelsThanItsPatchBoundariesAllow) {
  struct Case {
    int kTip;
    int levels;  // of the split case
  };
  const Case cases[] = {{8, 4}, {12, 3}};
  test::RunSettings settings;
  settings.maxIter = 2;
  settings.prnIter = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("tip at k " + std::to_string(c.kTip));
    test::TempDir dir;
    test::writeTopologyAndGrid(dir.path, "wing", test::wingSheetCase(32, 16, 32, c.kTip, false), 3);
    const RunResult r = vnsplit("wing 2 1 1", dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(countsOf(dir.path / "wing_split.rtp"), (std::pair<int, int>{2, c.levels}));
    const std::string line = "\nThe split case has 4 grid levels, the case had 3.\n\nMin. number";
    EXPECT_EQ(r.out.find(line) != std::string::npos, c.levels == 4) << r.out;
    EXPECT_EQ(r.out.find("grid levels") != std::string::npos, c.levels == 4) << r.out;
    const RunResult solv = prepareAndRun(dir.path, "wing_split", settings);
    EXPECT_EQ(solv.status, 0) << solv.out;
    EXPECT_EQ(test::convergenceLines(solv.out).size(), 2u) << solv.out;
  }
}

// A split writes the grid in one form; a grid of the split case in the other
// form goes once the new grid and topology have their names, with a line that
// says so, when an earlier split left it (beside its topology). A grid of the
// other form without a topology beside it (a conversion's) stays, with a
// warning. Conversion leaves either.
TEST(Vnsplit, SplitRemovesTheGridOfTheOtherFormThatAnEarlierSplitLeft) {
  struct Case {
    const char* what;
    const char* before;                // an earlier vnsplit run ("": none)
    std::vector<const char*> earlier;  // files an earlier run left
    const char* args;
    std::vector<std::string> left;
    const char* line;  // "" when there is none
  };
  const std::string kept =
      "\nWARNING - kept the grid in the other format, which no earlier split wrote; it does not fit the new "
      "topology: ./box_split.rgrb\n";
  const Case cases[] = {
      {"split's text grid", "", {"box_split.rgra", "box_split.rtp"}, "box 2 1 2", {"box_split.rgrb", "box_split.rtp"},
       "Removed the grid of an earlier split in the other format: ./box_split.rgra\n"},
      {"split's binary grid", "", {"box_split.rgrb", "box_split.rtp"}, "box 2 1 1", {"box_split.rgra", "box_split.rtp"},
       "Removed the grid of an earlier split in the other format: ./box_split.rgrb\n"},
      {"conversion's grid", "box 0 1 2", {}, "box 2 1 1", {"box_split.rgra", "box_split.rgrb", "box_split.rtp"},
       kept.c_str()},
      {"grid without topology", "", {"box_split.rgrb"}, "box 2 1 1",
       {"box_split.rgra", "box_split.rgrb", "box_split.rtp"}, kept.c_str()},
      {"conversion", "", {"box_split.rgra", "box_split.rtp"}, "box 0 1 2",
       {"box_split.rgra", "box_split.rgrb", "box_split.rtp"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    writeBox(dir.path, 8, 4, 4);
    if (*c.before) {
      ASSERT_EQ(vnsplit(c.before, dir.path).status, 0);
    }
    for (const char* name : c.earlier) test::writeFile(dir.path / name, "earlier file\n");
    const test::Files before = test::filesOf(dir.path);
    const RunResult r = vnsplit(c.args, dir.path);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(splitFiles(dir.path), c.left);
    EXPECT_EQ(r.out.find("Removed") != std::string::npos || r.out.find("WARNING") != std::string::npos, *c.line != '\0')
        << r.out;
    if (*c.line) {
      EXPECT_NE(r.out.find(std::string(c.line) + "\nFinished.\n"), std::string::npos) << r.out;
    }
    // The grid of the other form, where it stays, is left as it was.
    const std::string other = std::string(c.args).back() == '1' ? "box_split.rgrb" : "box_split.rgra";
    const test::Files after = test::filesOf(dir.path);
    if (before.count(other) && after.count(other)) {
      EXPECT_EQ(after.at(other), before.at(other));
    }
  }
}

TEST(Vnsplit, ErrorsStopWithTheirLinesAndWriteNothing) {
  struct Case {
    const char* what;
    int ni, nj, nk;
    const char* args;
    const char* missing;  // case file removed first
    const char* line;
  };
  const Case cases[] = {
      {"fewer parts than regions", 4, 4, 4, "box 1 1 1", "",
       "number of partitions is less than the number of regions (there are     2 regions)."},
      {"region too small", 3, 3, 3, "box 3 1 1", "", "not enough cells in any direction."},
      {"no topology", 4, 4, 4, "box 2 1 1", "box.rtp", "cannot open file. File: ./box.rtp"},
      {"no binary grid", 4, 4, 4, "box 2 2 1", "", "cannot open file. File: ./box.rgrb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::writeTopologyAndGrid(dir.path, "box",
                               test::cutBlock(test::boxBlock(2 * c.ni, c.nj, c.nk), 2, 1, {80, 80, 60, 60, 60, 60}), 1);
    if (*c.missing) fs::remove(dir.path / c.missing);
    const RunResult r = vnsplit(c.args, dir.path);
    EXPECT_EQ(r.status, 1);
    const std::string stop = test::errorStopOutput(c.line);
    ASSERT_GE(r.out.size(), stop.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
    EXPECT_TRUE(splitFiles(dir.path).empty());
  }
}

// Grid and topology of a split take their names together: when the topology
// cannot be written (its temporary name taken by a directory), the grid and
// topology of an earlier split stay as they were and nothing else is left.
TEST(Vnsplit, GridAndTopologyTakeTheirNamesOnlyWhenBothAreComplete) {
  test::TempDir dir;
  writeBox(dir.path, 8, 4, 4);
  test::writeFile(dir.path / "box_split.rgra", "earlier grid\n");
  test::writeFile(dir.path / "box_split.rtp", "earlier topology\n");
  const RunResult r =
      test::run(test::blockTemporaryName("box_split.rtp") + "'" + test::program("vnsplit") + "' box 2 1 1", dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(test::anyProcessNumber(r.out).find(test::errorStopOutput(
                "cannot open file. File: ./box_split.rtp. Cannot create ./box_split.rtp.<pid>.part: a directory has "
                "that name.")),
            std::string::npos)
      << r.out;
  EXPECT_EQ(test::readFile(dir.path / "box_split.rgra"), "earlier grid\n");
  EXPECT_EQ(test::readFile(dir.path / "box_split.rtp"), "earlier topology\n");
  std::vector<std::string> written = splitFiles(dir.path);
  for (std::string& w : written) w = test::anyProcessNumber(w);
  EXPECT_EQ(written, (std::vector<std::string>{"box_split.rgra", "box_split.rtp", "box_split.rtp.<pid>.part"}));
}

// Whether the process pid waits for a lock (flock) on the file: /proc/locks
// lists its request, marked "->", behind the lock that holds the file.
bool waitsForLock(pid_t pid, const fs::path& file) {
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return false;
  const std::string who = std::to_string(pid), inode = ":" + std::to_string(st.st_ino);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream in(line);
    std::string number, arrow, kind, mode, access, holder, where;
    if (in >> number >> arrow >> kind >> mode >> access >> holder >> where && arrow == "->" && holder == who &&
        where.ends_with(inode))
      return true;
  }
  return false;
}

// Waits until the program pid (of startProgram) waits for the lock on file:
// false when it ends first or has not asked for the lock within a minute.
bool untilWaitingForLock(pid_t pid, const fs::path& file) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!waitsForLock(pid, file)) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid)
      return false;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A split names its grid and topology and removes the grid of the other form
// under the lock of the split case. A lock left in the folder is taken over;
// one that is held is waited for: the split writes both files under their
// temporary names, then waits, naming nothing, and ends well once it is let
// go, removing the lock file. The same for a lock file of another user (mode
// 0644, which the split may read but not write) as for one of its own. On a
// file system that locks as NFS does (an exclusive lock needs a file open
// for writing) another user's lock file cannot be locked: the split runs
// unlocked, says so and why, and leaves the lock file, which is not its own.
TEST(Vnsplit, SplitWaitsForAHeldLockOfTheSplitCaseAndTakesOverAFreeOne) {
  // Users that are not root: the split's, and the other one that owns the lock.
  constexpr uid_t kSplitUser = 4343, kOtherUser = 4242;
  struct Case {
    const char* what;
    bool otherUser, held;
    bool nfsLocks = false;
  };
  const Case cases[] = {{"held by this user", false, true},
                        {"of another user, free", true, false},
                        {"of another user, held", true, true},
                        {"of another user, on a file system that locks as NFS does", true, false, true}};
  // A copy of the program where another user may run it, and of the flock
  // of such a file system.
  test::TempDir bin;
  const fs::path program = bin.path / "vnsplit";
  fs::copy_file(test::program("vnsplit"), program);
  const fs::path nfsFlock = bin.path / "flock.so";
  fs::copy_file(VORN_EMULATED_FLOCK, nfsFlock);
  fs::permissions(bin.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherUser && geteuid() != 0) {
      GTEST_SKIP() << "a file of another user needs a test run as root";
    }
    test::TempDir dir;
    writeBox(dir.path, 8, 4, 4);
    const fs::path lockName = dir.path / "box_split.lock";
    const int lock = open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    if (c.otherUser) {
      // The split runs as a user of its own in its folder; the lock is the
      // other user's, readable by all.
      ASSERT_EQ(fchown(lock, kOtherUser, kOtherUser), 0);
      ASSERT_EQ(fchmod(lock, 0644), 0);
      for (const auto& e : fs::directory_iterator(dir.path)) ASSERT_EQ(chmod(e.path().c_str(), 0644), 0);
      ASSERT_EQ(chown(dir.path.c_str(), kSplitUser, kSplitUser), 0);
    }
    if (c.held) {
      ASSERT_EQ(flock(lock, LOCK_EX), 0);
    }
    // The program's environment: the library loaded first, which the
    // sanitizers' runtime then lets go before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    if (c.nfsLocks) {
      setenv("LD_PRELOAD", nfsFlock.c_str(), 1);
      setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    }
    const pid_t pid =
        test::startProgram(program.string(), {"box", "2", "1", "1"}, dir.path, "", 0, c.otherUser ? kSplitUser : 0);
    unsetenv("LD_PRELOAD");
    if (asan)
      setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
    if (c.held) {
      EXPECT_TRUE(untilWaitingForLock(pid, lockName)) << "did not wait for the lock";
      EXPECT_FALSE(fs::exists(dir.path / "box_split.rgra")) << "named while the split case was locked";
      EXPECT_FALSE(fs::exists(dir.path / "box_split.rtp")) << "named while the split case was locked";
    }
    close(lock);
    const test::ProgramEnd end = test::waitProgram(pid, dir.path, 60.0);
    EXPECT_EQ(end.status, 0) << end.out;
    const std::string unlocked = "WARNING - the split runs unlocked: the lock of the split case cannot be taken on "
                                 "./box_split.lock (Bad file descriptor)";
    EXPECT_EQ(end.out.find(unlocked) != std::string::npos, c.nfsLocks) << end.out;
    std::vector<std::string> left = {"box_split.rgra", "box_split.rtp"};
    if (c.nfsLocks) left.insert(left.begin(), "box_split.lock");
    EXPECT_EQ(splitFiles(dir.path), left);
  }
}

// Two splits of one case at once, into other numbers of regions and other
// grid forms: the split case ends with the grid and the topology of one of
// them, whole, and nothing else.
TEST(Vnsplit, TwoSplitsOfOneCaseAtOnceLeaveGridAndTopologyOfOne) {
  test::TempDir work;
  const fs::path base = work.path / "base";
  fs::create_directories(base);
  writeBox(base, 16, 8, 8);
  const std::vector<std::string> first = {"box", "3", "1", "1"}, second = {"box", "4", "1", "2"};
  std::vector<test::Files> alone;
  for (const auto* args : {&first, &second}) {
    const fs::path dir = work.path / ("alone" + std::to_string(alone.size()));
    test::copyFiles(base, dir);
    ASSERT_EQ(test::waitProgram(test::startProgram("vnsplit", *args, dir), dir, 60.0).status, 0);
    alone.push_back(test::filesOf(dir));
  }
  for (int attempt = 0; attempt < 6; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const fs::path dir = work.path / ("both" + std::to_string(attempt));
    test::copyFiles(base, dir);
    const pid_t a = test::startProgram("vnsplit", first, dir), b = test::startProgram("vnsplit", second, dir);
    EXPECT_EQ(test::waitProgram(a, dir, 60.0).status, 0);
    EXPECT_EQ(test::waitProgram(b, dir, 60.0).status, 0);
    const std::vector<std::string> names = splitFiles(dir);
    ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
    const test::Files& of = countsOf(dir / "box_split.rtp").first == 3 ? alone[0] : alone[1];
    for (const std::string& n : names) EXPECT_TRUE(of.count(n) && of.at(n) == test::readFile(dir / n)) << n;
  }
}

// The grid takes its name before the topology: when the topology then cannot
// take its own (a directory holds it), the old grid is put back, or the new
// one removed when there was none, and nothing else is left. The old grid's
// second name is gone after a split that ends well.
TEST(Vnsplit, TopologyThatCannotTakeItsNameLeavesTheGridAsItWas) {
  struct Case {
    const char* what;
    bool earlierGrid, topologyBlocked;
  };
  const Case cases[] = {{"earlier grid", true, true}, {"no earlier grid", false, true}, {"renamed both", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    writeBox(dir.path, 8, 4, 4);
    if (c.earlierGrid) test::writeFile(dir.path / "box_split.rgra", "earlier grid\n");
    if (c.topologyBlocked) fs::create_directories(dir.path / "box_split.rtp" / "sub");
    const RunResult r = vnsplit("box 2 1 1", dir.path);
    std::vector<std::string> left = {"box_split.rgra", "box_split.rtp"};
    if (c.topologyBlocked) {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(test::anyProcessNumber(r.out).find("cannot close file. File: ./box_split.rtp. Renaming "
                                                   "./box_split.rtp.<pid>.part to ./box_split.rtp failed: "),
                std::string::npos)
          << r.out;
      if (c.earlierGrid) {
        EXPECT_EQ(test::readFile(dir.path / "box_split.rgra"), "earlier grid\n");
      }
      if (!c.earlierGrid) left.erase(left.begin());
    } else {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(test::textRecords(dir.path / "box_split.rgra").size(), 5u);
    }
    EXPECT_EQ(splitFiles(dir.path), left);
  }
}

// A directory under the grid's name, or under the second name the old grid
// keeps while the new one takes its name, stops the split naming it; the
// earlier grid and the directory stay, and nothing else is left.
TEST(Vnsplit, DirectoryInTheWayOfTheGridIsNamed) {
  const struct {
    const char* directory;
    const char* error;
  } cases[] = {
      {"box_split.rgra.old",
       "cannot close file. File: ./box_split.rgra. Keeping the old grid under ./box_split.rgra.old failed: that name "
       "cannot be removed: Directory not empty."},
      {"box_split.rgra", "cannot close file. File: ./box_split.rgra. A directory has the name of the grid."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    test::TempDir dir;
    writeBox(dir.path, 8, 4, 4);
    if (fs::path(c.directory).extension() == ".old") test::writeFile(dir.path / "box_split.rgra", "earlier grid\n");
    fs::create_directories(dir.path / c.directory / "sub");
    const RunResult r = vnsplit("box 2 1 1", dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(test::errorStopOutput(c.error)), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_directory(dir.path / c.directory / "sub"));
    std::vector<std::string> left = {c.directory};
    if (fs::path(c.directory).extension() == ".old") {
      EXPECT_EQ(test::readFile(dir.path / "box_split.rgra"), "earlier grid\n");
      left.insert(left.begin(), "box_split.rgra");
    }
    EXPECT_EQ(splitFiles(dir.path), left);
  }
}

// The split cases of the fixtures, prepared by vnprep, start in the solver
// and take two steps.
TEST(Vnsplit, SplitCasesRunInTheSolver) {
  struct Case {
    const char* name;
    test::CaseGrid (*make)(double);
    int parts;
  };
  const Case cases[] = {{"turned", test::turnedPairCase, 3}, {"turned", test::turnedPairCase, 4},
                        {"turned", test::turnedPairCase, 7}, {"side", test::sideFaceCase, 4},
                        {"side", test::sideFaceCase, 7},     {"periodic", test::periodicCase, 3},
                        {"periodic", test::periodicCase, 7}};
  test::RunSettings settings;
  settings.maxIter = 2;
  settings.prnIter = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.parts) + " regions");
    test::TempDir dir;
    test::writeTopologyAndGrid(dir.path, c.name, c.make(0.1), 1);
    ASSERT_EQ(vnsplit(std::string(c.name) + " " + std::to_string(c.parts) + " 1 1", dir.path).status, 0);
    const RunResult solv = prepareAndRun(dir.path, std::string(c.name) + "_split", settings);
    EXPECT_EQ(solv.status, 0) << solv.out;
    EXPECT_EQ(solv.out.find("ERROR"), std::string::npos) << solv.out;
    EXPECT_EQ(test::convergenceLines(solv.out).size(), 2u) << solv.out;
  }
}

// A 90 degree sector of an annular duct (rotational periodic faces, type
// 120) split into four regions, two of them cut across theta, runs as the
// sector itself: after 100 steps on one grid without residual smoothing
// (whose implicit sweeps end at region faces) every cell of the split case
// holds the values of the sector to round-off. The split topology carries the
// angle as read, so the split regions turn their periodic neighbours by the
// same angle.
TEST(Vnsplit, SplitRotationalSectorRunsAsTheSector) {
  test::TempDir dir;
  const double quarter = 1.5707963267948966;
  const test::CaseGrid cg = test::annularSectorCase(16, 4, 8, 0.3, quarter);
  test::writeTopologyAndGrid(dir.path, "sector", cg, 1);
  ASSERT_EQ(vnsplit("sector 4 1 1", dir.path).status, 0);
  test::RunSettings settings;
  settings.cycle = 0;
  settings.smoocf = -1.0;
  settings.maxIter = 100;
  std::vector<test::RegionSolution> solutions[2];
  for (const std::string name : {"sector", "sector_split"}) {
    const RunResult solv = prepareAndRun(dir.path, name, settings);
    ASSERT_EQ(solv.status, 0) << solv.out;
    ASSERT_EQ(solv.out.find("WARNING"), std::string::npos) << solv.out;
    solutions[name == "sector" ? 0 : 1] = test::readSolutionText(dir.path / (name + ".rsoa_000100"), name == "sector" ? 1 : 4);
  }
  const auto cv0 = test::freeStream().cv();
  const test::SplitDifference d =
      test::splitDifference(cg.blocks[0], test::readRegionCorners(dir.path / "sector_split.rgra"), solutions[0][0],
                            solutions[1], {cv0[0], cv0[1], cv0[1], cv0[1], cv0[4]});
  ASSERT_EQ(d.lostRegion, 0);
  EXPECT_EQ(d.cells, 16 * 4 * 8);
  std::printf("largest relative difference from the sector %.3e\n", d.worst);
  EXPECT_LE(d.worst, 1e-12);
}

}  // namespace
}  // namespace vorn
