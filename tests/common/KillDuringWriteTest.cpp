// A program killed (SIGKILL) at any moment leaves every file it writes either
// complete under its final name or absent: vnsolv while it saves solutions,
// vnsplit while it writes a split grid and topology over those of an earlier
// split, vnpost while it writes plot files. The moments are drawn with a
// fixed seed over the length of an uninterrupted run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CaseFiles.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using test::Files;
using test::filesOf;

bool isTemporary(const std::string& name) { return name.size() > 5 && name.substr(name.size() - 5) == ".part"; }

// History files grow line by line as the run goes; they are logs, not files
// that appear whole.
bool isHistory(const std::string& name) {
  return name.find("_rconv") != std::string::npos || name.find("_rprobe_") != std::string::npos ||
         name.find("_rthrust") != std::string::npos;
}

void copyFiles(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from))
    fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
}

// Runs the program uninterrupted on a copy of the case, then kills it at
// `kills` moments inside the run, drawn over its length, on fresh copies: every
// file of a final name must then hold what it held before the run or what the
// uninterrupted run wrote into it.
void killWhileWriting(const std::string& program, const std::vector<std::string>& args, const fs::path& caseDir,
                      unsigned seed, int kills) {
  test::TempDir work;
  const Files before = filesOf(caseDir);
  const fs::path refDir = work.path / "ref";
  copyFiles(caseDir, refDir);
  const auto t0 = std::chrono::steady_clock::now();
  const test::ProgramEnd ref = test::waitProgram(test::startProgram(program, args, refDir), refDir, 300.0);
  const double length = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_EQ(ref.status, 0) << ref.out << ref.err;
  const Files after = filesOf(refDir);

  // A run that ends before its moment (the machine runs it faster than the
  // timed run, whose length other processes stretch) is not counted, and the
  // moments that follow are drawn over a shorter span, so that the kills
  // fall inside the run however loaded the machine was while it was timed.
  std::mt19937 rng(seed);
  double span = length;
  int killedWhileRunning = 0;
  for (int n = 0; n < 3 * kills && killedWhileRunning < kills; ++n) {
    const fs::path dir = work.path / ("kill" + std::to_string(n));
    copyFiles(caseDir, dir);
    const double at = std::uniform_real_distribution<double>(0.0, span)(rng);
    const pid_t pid = test::startProgram(program, args, dir);
    std::this_thread::sleep_for(std::chrono::duration<double>(at));
    const bool running = kill(pid, SIGKILL) == 0;
    const test::ProgramEnd end = test::waitProgram(pid, dir, 60.0);
    if (running && end.signal == SIGKILL)
      ++killedWhileRunning;
    else
      span *= 0.7;
    for (const auto& [name, text] : filesOf(dir)) {
      SCOPED_TRACE(program + " killed after " + std::to_string(at) + " s: " + name);
      if (isTemporary(name) || isHistory(name)) continue;
      const auto was = before.find(name);
      const auto becomes = after.find(name);
      ASSERT_TRUE(was != before.end() || becomes != after.end()) << "a file the run does not write";
      const bool asBefore = was != before.end() && text == was->second;
      const bool asWritten = becomes != after.end() && text == becomes->second;
      EXPECT_TRUE(asBefore || asWritten) << text.size() << " bytes";
    }
  }
  EXPECT_EQ(killedWhileRunning, kills);
}

// Solutions every 5 iterations of 40, on a box of two regions.
TEST(KillDuringWrite, VnsolvLeavesEverySolutionWholeOrAbsent) {
  test::TempDir dir;
  test::BoxOptions o;
  o.parts = 2;
  o.grid = test::distortedBox(24, 12, 12, 4711u);
  test::writeBoxCase(dir.path, test::kCentralNumerics, o);
  test::editInput(dir.path / "box.rin", {{"MAXITER", "40"}, {"WRIITER", "5"}, {"PRNITER", "5"}});
  killWhileWriting("vnsolv", {"box", "0"}, dir.path, 2901u, 12);
}

// The split of four parts written over the grid and topology of an earlier
// split into two.
TEST(KillDuringWrite, VnsplitLeavesGridAndTopologyWholeOrAsBefore) {
  test::TempDir dir;
  test::writeTopologyAndGrid(dir.path, "box",
                             test::singleRegion(test::distortedBox(48, 24, 16, 17u), {80, 80, 60, 60, 70, 80}), 1);
  const test::RunResult earlier = test::runProgram("vnsplit", "box 2 1 1", dir.path);
  ASSERT_EQ(earlier.status, 0) << earlier.out;
  killWhileWriting("vnsplit", {"box", "4", "1", "1"}, dir.path, 2902u, 12);
}

// Tecplot volume, surface and line files of a solution.
TEST(KillDuringWrite, VnpostLeavesEveryPlotFileWholeOrAbsent) {
  test::TempDir dir;
  test::BoxOptions o;
  o.parts = 2;
  o.grid = test::distortedBox(24, 12, 12, 4711u);
  test::writeBoxCase(dir.path, test::kCentralNumerics, o);
  test::writeFile(dir.path / "plots.ctl",
                  "# VOLUME\nREGION 1 2\n#\n# SURFACE\nREGION 1 2\nPATCH 1 6\nCFRICT 1\nYPLUS 1\n#\n"
                  "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 2\nCPCOEF 1\n#\n");
  killWhileWriting("vnpost", {"box", "2", "2", "1", "0", "plots.ctl"}, dir.path, 2903u, 12);
}

}  // namespace
}  // namespace vorn
