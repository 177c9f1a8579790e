// A program killed (SIGKILL) at any moment leaves every file it writes either
// complete under its final name or absent: vnsolv while it saves solutions,
// vnsplit while it writes a split grid and topology over those of an earlier
// split, vnpost while it writes plot files. The moments are drawn with a
// fixed seed over the length of an uninterrupted run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CaseFiles.h"
#include "PartialFile.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

using test::Files;
using test::filesOf;

bool endsWith(const std::string& name, const std::string& tail) {
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// The name and ".part", or the name, a process number and ".part".
bool isTemporary(const std::string& name) { return endsWith(name, ".part"); }

// vnsplit's lock file of the split case, empty: a kill may leave it, and the
// next run takes it over.
bool isSplitLock(const std::string& name) { return endsWith(name, "_split.lock"); }

// vnsplit keeps the earlier grid of the split case under the grid's name with
// ".old" appended until its new topology has its name; a kill in between
// leaves it, and it must then hold that earlier grid.
std::string keptFileOf(const std::string& name) {
  return endsWith(name, ".old") ? name.substr(0, name.size() - 4) : std::string();
}

// History files grow line by line as the run goes; they are logs, not files
// that appear whole.
bool isHistory(const std::string& name) {
  return name.find("_rconv") != std::string::npos || name.find("_rprobe_") != std::string::npos ||
         name.find("_rthrust") != std::string::npos;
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
  test::copyFiles(caseDir, refDir);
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
    test::copyFiles(caseDir, dir);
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
      if (isSplitLock(name)) {
        EXPECT_TRUE(text.empty()) << text.size() << " bytes in the lock file";
        continue;
      }
      if (isTemporary(name) || isHistory(name)) continue;
      if (const std::string kept = keptFileOf(name); !kept.empty()) {
        const auto earlier = before.find(kept);
        ASSERT_TRUE(earlier != before.end()) << "a second name of a file that was not there";
        EXPECT_TRUE(text == earlier->second) << text.size() << " bytes, not the earlier " << kept;
        continue;
      }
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

// Whose temporary name a stale entry stands under: the name and ".part" (no
// writer's), the numbered name of a writer that has ended or of a running
// one, the tagged name of a writer that has ended, or a name of a writer that
// runs elsewhere (another PID namespace or host: its number ended here, its
// lock held), tagged or numbered.
enum class Writer { None, Ended, Running, EndedTagged, Elsewhere, ElsewhereNumbered };

// The tag of a temporary name (process number and random part) of the
// process pid.
std::string taggedTail(pid_t pid) { return "." + std::to_string(pid) + ".0123456789abcdef.part"; }

// A process that holds a writer's lock on the file path, as a writer of
// another PID namespace or host holds its temporary file, until the holder
// goes.
struct LockHolder {
  pid_t pid = -1;
  bool held = false;
  explicit LockHolder(const fs::path& path) {
    int ready[2];
    if (pipe(ready) != 0) return;
    std::fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const char c = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
      if (write(ready[1], &c, 1) == 1) pause();
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    held = pid > 0 && read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
  }
  ~LockHolder() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
};

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// The cases of every writer under work: "box" (every kind of input, and
// "names.txt" for plt3dvorn3d) and "turb" (the turbulent bump for vnprep).
std::map<std::string, fs::path> writerCases(const fs::path& work) {
  const fs::path box = work / "box", turb = work / "turb";
  fs::create_directories(box);
  fs::create_directories(turb);
  test::writeBoxEveryInputCase(box);
  test::writeFile(box / "names.txt", "box.x\nout.rgra\n");
  test::writeTurbulentBumpCase(turb, 8, 4, 4);
  return {{"box", box}, {"turb", turb}};
}

// Whatever stands under the temporary name of no running writer is removed
// and never followed or opened: the run ends as without it, the final name
// then holds a regular file byte-equal to what a run without it writes, a
// link's target (the old file, a file outside the case folder, a name that
// does not exist) stays as it was, and no temporary file is left. Each writer
// writes under a temporary name of its own: a directory under the name and
// ".part" is not removed and stands in no writer's way, and the temporary
// file of a writer that runs (here the test itself, or a process that holds
// its lock under the number of a process that has ended here) is left as it
// is.
TEST(KillDuringWrite, StaleTemporaryFileOfAnyKindIsRemovedNeverFollowed) {
  test::TempDir work;
  const std::map<std::string, fs::path> bases = writerCases(work.path);
  struct Target {
    const char* base;
    const char* program;
    std::vector<std::string> args;
    const char* file;        // the file written through the temporary name
    const char* input = "";  // standard input from this file of the case
  };
  const std::vector<std::string> post = {"box", "2", "2", "1", "0", "plots.ctl"};
  const std::vector<Target> targets = {
      {"box", "vnsolv", {"box", "0"}, "box.rsoa_000003"},
      {"turb", "vnprep", {"bump", "1"}, "bump.rsoa_000000"},
      {"turb", "vnprep", {"bump", "1"}, "bump.rwall"},
      {"box", "vnsplit", {"box", "3", "1", "2"}, "box_split.rgrb"},
      {"box", "vnsplit", {"box", "3", "1", "2"}, "box_split.rtp"},
      {"box", "vnpost", post, "box_000000.tec"},
      {"box", "vnpost", post, "box_line01_000000.tec"},  // opened again for each region
      {"box", "plt3dvorn3d", {}, "out.rgra", "names.txt"},
  };
  using test::StaleEntry;
  struct Kind {
    StaleEntry entry;
    Writer writer;
    const char* label;
  };
  const Kind kinds[] = {
      {StaleEntry::LinkToFinal, Writer::None, "link to the file"},
      {StaleEntry::LinkOutside, Writer::None, "link outside the case"},
      {StaleEntry::DanglingLink, Writer::None, "dangling link"},
      {StaleEntry::Pipe, Writer::None, "pipe"},
      {StaleEntry::File, Writer::None, "stale file"},
      {StaleEntry::HardLinkToFinal, Writer::None, "second name of the file"},
      {StaleEntry::Directory, Writer::None, "directory"},
      {StaleEntry::File, Writer::Ended, "file of an ended writer"},
      {StaleEntry::Pipe, Writer::Ended, "pipe of an ended writer"},
      {StaleEntry::File, Writer::Running, "file of a running writer"},
      {StaleEntry::File, Writer::EndedTagged, "tagged file of an ended writer"},
      {StaleEntry::File, Writer::Elsewhere, "file of a writer in another PID namespace"},
      {StaleEntry::File, Writer::ElsewhereNumbered, "numbered file of a writer in another PID namespace"}};
  const pid_t endedPid = endedProcess();
  const std::string ended = "." + std::to_string(endedPid) + ".part";
  const std::string running = "." + std::to_string(getpid()) + ".part";
  const std::map<Writer, std::string> tails = {{Writer::None, ".part"},
                                               {Writer::Ended, ended},
                                               {Writer::Running, running},
                                               {Writer::EndedTagged, taggedTail(endedPid)},
                                               {Writer::Elsewhere, taggedTail(endedPid)},
                                               {Writer::ElsewhereNumbered, ended}};
  const std::string old = "old file\n", outside = "outside the case\n";
  auto names = [](const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  };
  int n = 0;
  for (const Target& t : targets) {
    auto start = [&](const fs::path& dir) {
      return test::waitProgram(
          test::startProgram(t.program, t.args, dir, *t.input ? (dir / t.input).string() : std::string()), dir, 60.0);
    };
    // The run without a stale temporary file, over an older file of the name.
    const fs::path refDir = work.path / ("ref" + std::to_string(n));
    test::copyFiles(bases.at(t.base), refDir);
    test::writeFile(refDir / t.file, old);
    const test::ProgramEnd ref = start(refDir);
    ASSERT_EQ(ref.status, 0) << t.program << ref.out << ref.err;
    const std::string written = test::readFile(refDir / t.file);
    ASSERT_NE(written, old) << t.file;
    for (const auto& [kind, writer, label] : kinds) {
      const std::string tail = tails.at(writer);
      SCOPED_TRACE(std::string(t.program) + ", " + t.file + tail + " a " + label);
      const fs::path dir = work.path / ("s" + std::to_string(n++));
      test::copyFiles(bases.at(t.base), dir);
      test::writeFile(dir / t.file, old);
      const fs::path part = dir / (std::string(t.file) + tail);
      const fs::path target = work.path / ("outside" + std::to_string(n));
      test::writeFile(target, outside);
      ASSERT_TRUE(test::plantStaleEntry(part, kind, dir / t.file, fs::path("..") / target.filename()));
      const bool live = writer == Writer::Running || writer == Writer::Elsewhere || writer == Writer::ElsewhereNumbered;
      std::optional<LockHolder> holder;
      if (writer == Writer::Elsewhere || writer == Writer::ElsewhereNumbered) {
        holder.emplace(part);
        ASSERT_TRUE(holder->held);
      }
      const test::ProgramEnd end = start(dir);
      ASSERT_FALSE(end.timedOut) << "no end within 60 s";
      EXPECT_EQ(test::readFile(target), outside);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / t.file)));
      EXPECT_EQ(end.status, 0) << end.out << end.err;
      EXPECT_TRUE(test::readFile(dir / t.file) == written) << "the file differs from that of the run without it";
      std::vector<std::string> expected = names(refDir);
      if (kind == StaleEntry::Directory || live) {
        expected.push_back(part.filename().string());
        std::sort(expected.begin(), expected.end());
        if (kind == StaleEntry::Directory) {
          EXPECT_TRUE(fs::is_directory(fs::symlink_status(part)));
        } else {
          EXPECT_EQ(test::readFile(part), "stale\n");
        }
      }
      EXPECT_EQ(names(dir), expected);
    }
  }
}

// An input of the run under a temporary name of one of its outputs (the name
// and ".part", a numbered or a tagged name; the input itself or a second name
// of it) is no stale temporary: it stays as it was, and the run ends as
// without it. A stale temporary beside it goes, with a line naming it (from
// vnsolv at verbosity 1 and 2 only).
TEST(KillDuringWrite, InputUnderATemporaryNameStays) {
  test::TempDir work;
  const std::map<std::string, fs::path> bases = writerCases(work.path);
  struct Row {
    const char* base;
    const char* program;
    std::vector<std::string> args;  // "@" stands for the input's new name
    const char* file;               // the output whose temporary name the input takes
    const char* input;
    const char* namedIn;  // the case file that names the input ("" none)
    Writer form;
    bool secondName;      // the input stays, a second name of it takes the temporary name
    bool announced;
    const char* stdinFile = "";
  };
  const std::vector<Row> rows = {
      {"box", "vnsolv", {"box", "1"}, "box.rsoa_000003", "far.dat", "box.rbc", Writer::None, false, true},
      {"box", "vnsolv", {"box", "0"}, "box.rsoa_000003", "far.dat", "box.rbc", Writer::Ended, false, false},
      {"turb", "vnprep", {"bump", "1"}, "bump.rwall", "bump.rin", "", Writer::None, true, true},
      {"box", "vnsplit", {"box", "3", "1", "2"}, "box_split.rgrb", "box.rgra", "", Writer::Ended, true, true},
      {"box", "vnpost", {"box", "2", "2", "1", "0", "@"}, "box_000000.tec", "plots.ctl", "", Writer::None, false, true},
      {"box", "plt3dvorn3d", {}, "out.rgra", "box.x", "names.txt", Writer::None, false, true, "names.txt"},
      {"box", "plt3dvorn3d", {}, "out.rgra", "box.x", "names.txt", Writer::Ended, false, true, "names.txt"},
      {"box", "plt3dvorn3d", {}, "out.rgra", "box.x", "names.txt", Writer::EndedTagged, false, true, "names.txt"},
  };
  const pid_t endedPid = endedProcess();
  const std::map<Writer, std::string> tails = {
      {Writer::None, ".part"}, {Writer::Ended, "." + std::to_string(endedPid) + ".part"},
      {Writer::EndedTagged, taggedTail(endedPid)}};
  int n = 0;
  for (const Row& r : rows) {
    const std::string partName = r.file + tails.at(r.form);
    SCOPED_TRACE(std::string(r.program) + " " + (r.args.empty() ? "" : r.args.back()) + ": " + r.input + " as " +
                 partName);
    auto start = [&](const fs::path& dir, const std::vector<std::string>& args) {
      return test::waitProgram(
          test::startProgram(r.program, args, dir, *r.stdinFile ? (dir / r.stdinFile).string() : std::string()), dir,
          60.0);
    };
    std::vector<std::string> args = r.args;
    const fs::path refDir = work.path / ("ref" + std::to_string(n));
    test::copyFiles(bases.at(r.base), refDir);
    for (std::string& a : args)
      if (a == "@") a = r.input;
    const test::ProgramEnd ref = start(refDir, args);
    ASSERT_EQ(ref.status, 0) << ref.out << ref.err;

    const fs::path dir = work.path / ("in" + std::to_string(n++));
    test::copyFiles(bases.at(r.base), dir);
    const std::string text = test::readFile(dir / r.input);
    if (r.secondName) {
      fs::create_hard_link(dir / r.input, dir / partName);
    } else {
      fs::rename(dir / r.input, dir / partName);
      if (*r.namedIn) {
        std::string named = test::readFile(dir / r.namedIn);
        named.replace(named.find(r.input), std::string(r.input).size(), partName);
        test::writeFile(dir / r.namedIn, named);
      }
    }
    // A stale temporary of the output under the other form of name.
    const std::string staleName = r.file + tails.at(r.form == Writer::None ? Writer::Ended : Writer::None);
    test::writeFile(dir / staleName, "stale\n");
    for (std::string& a : args)
      if (a == r.input) a = partName;
    const test::ProgramEnd end = start(dir, args);
    EXPECT_EQ(end.status, 0) << end.out << end.err;
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(dir / partName)));
    EXPECT_EQ(test::readFile(dir / partName), text);
    EXPECT_TRUE(test::readFile(dir / r.file) == test::readFile(refDir / r.file)) << "the output differs";
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / staleName)));
    const std::size_t line = end.out.find("Removed the stale temporary file ");
    EXPECT_EQ(line != std::string::npos, r.announced) << end.out;
    if (line != std::string::npos) {
      const std::string said = end.out.substr(line, end.out.find('\n', line) - line);
      EXPECT_TRUE(said.size() > staleName.size() && said.compare(said.size() - staleName.size(), std::string::npos,
                                                                 staleName) == 0)
          << said;
    }
  }
}

// A device under the name of an output (a device node, or a link to one) is
// refused, named, before anything replaces it: renaming a file over it would
// replace the device itself (as root, /dev/null). The device nodes are made
// in the test's folder; skipped where they cannot be made.
TEST(KillDuringWrite, DeviceAsOutputNameIsRefused) {
  test::TempDir work;
  const fs::path device = work.path / "null";
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device node";
  const std::map<std::string, fs::path> bases = writerCases(work.path);
  struct Target {
    const char* base;
    const char* program;
    std::vector<std::string> args;
    const char* file;
    const char* input = "";
  };
  const std::vector<Target> targets = {
      {"box", "vnsolv", {"box", "0"}, "box.rsoa_000003"},
      {"box", "vnsolv", {"box", "0"}, "box_rconv.tec"},
      {"turb", "vnprep", {"bump", "1"}, "bump.rsoa_000000"},
      {"box", "vnsplit", {"box", "3", "1", "2"}, "box_split.rgrb"},
      {"box", "vnpost", {"box", "2", "2", "1", "0"}, "box_000000.tec"},
      {"box", "plt3dvorn3d", {}, "out.rgra", "names.txt"},
  };
  int n = 0;
  for (const Target& t : targets)
    for (const bool link : {false, true}) {
      SCOPED_TRACE(std::string(t.program) + ": " + t.file + (link ? " a link to a device" : " a device"));
      const fs::path dir = work.path / ("d" + std::to_string(n++));
      test::copyFiles(bases.at(t.base), dir);
      const fs::path out = dir / t.file;
      fs::remove(out);
      if (link)
        fs::create_symlink(device, out);
      else
        ASSERT_EQ(mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
      const test::ProgramEnd end = test::waitProgram(
          test::startProgram(t.program, t.args, dir, *t.input ? (dir / t.input).string() : std::string()), dir, 60.0);
      EXPECT_EQ(end.status, std::string(t.program) == "plt3dvorn3d" ? 2 : 1);
      const std::string said = end.out + end.err;
      EXPECT_NE(said.find(std::string(t.file) + " (a device, not a file to write)"), std::string::npos) << said;
      struct stat st;
      ASSERT_EQ(lstat(out.c_str(), &st), 0);
      EXPECT_TRUE(link ? S_ISLNK(st.st_mode) : S_ISCHR(st.st_mode));
      ASSERT_EQ(lstat(device.c_str(), &st), 0);
      EXPECT_TRUE(S_ISCHR(st.st_mode));
      for (const auto& e : fs::directory_iterator(dir)) EXPECT_FALSE(isTemporary(e.path().filename())) << e.path();
    }
}

// Two writers of one file at once, in the order that lost a file when both
// shared one temporary name: the first creates its temporary file, the second
// writes and renames its own meanwhile, then the first renames. Both
// renames succeed, and the file ends as the one renamed last wrote it, whole.
TEST(KillDuringWrite, TwoWritersOfOneFileEachRenameWhatTheyWrote) {
  test::TempDir dir;
  const std::string name = (dir.path / "out.rgra").string();
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  std::fflush(nullptr);
  const pid_t first = fork();
  if (first == 0) {
    char c = 0;
    std::FILE* f = createPartialFile(name, "w");
    const bool written = f && std::fputs("first writer\n", f) >= 0;
    if (write(toParent[1], "c", 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(3);
    const bool named = written && syncPartialFile(f) && std::fclose(f) == 0 && namePartialFile(name);
    _exit(named ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  std::FILE* f = createPartialFile(name, "w");
  ASSERT_NE(f, nullptr);
  ASSERT_GE(std::fputs("second writer\n", f), 0);
  ASSERT_TRUE(syncPartialFile(f));
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_TRUE(namePartialFile(name)) << std::strerror(errno);
  EXPECT_EQ(test::readFile(name), "second writer\n");
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first writer's rename failed";
  EXPECT_EQ(test::readFile(name), "first writer\n");
  for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_EQ(e.path().filename(), "out.rgra");
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

// Two plt3dvorn3d to one grid at once, each process 1 of a PID namespace of
// its own (as the entry point of a container is), the second started while
// the first writes: both end well, the grid is whole as one of them wrote it,
// and no temporary file is left. Skipped where no PID namespace can be made.
TEST(KillDuringWrite, WritersOfOneFileInSeparatePidNamespacesBothSucceed) {
  test::TempDir dir;
  if (test::run("unshare -pf true", dir.path).status != 0) GTEST_SKIP() << "no PID namespaces here";
  test::writePlot3d(dir.path / "big.x", {test::distortedBox(48, 48, 48, 11u)});
  test::writeFile(dir.path / "names.txt", "big.x\nout.rgra\n");
  const test::RunResult alone = test::run("'" + test::program("plt3dvorn3d") + "'", dir.path, "big.x\nout.rgra\n");
  ASSERT_EQ(alone.status, 0) << alone.out;
  const std::string grid = test::readFile(dir.path / "out.rgra");
  fs::remove(dir.path / "out.rgra");
  const std::string p = "unshare -pf '" + test::program("plt3dvorn3d") + "' < names.txt";
  const test::RunResult both = test::run(
      "{ " + p + " > first.log 2>&1 & a=$!; "
          "while [ -z \"$(ls | grep '^out\\.rgra\\..*part$')\" ] && kill -0 $a 2>/dev/null; do :; done; " +
          p + " > second.log 2>&1; b=$?; wait $a; echo \"status $? $b\"; }",
      dir.path);
  EXPECT_EQ(both.out, "status 0 0\n") << test::readFile(dir.path / "first.log") << test::readFile(dir.path / "second.log");
  EXPECT_TRUE(test::readFile(dir.path / "out.rgra") == grid) << "the grid is not whole";
  for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_FALSE(isTemporary(e.path().filename())) << e.path();
}

// Two programs writing one file at once (plt3dvorn3d twice to one grid, vnpost
// twice with different control files that name the same line files): both
// end well, every file they write ends whole as one of them wrote it, and no
// temporary file is left.
TEST(KillDuringWrite, TwoProgramsWritingOneFileAtOnceBothSucceed) {
  test::TempDir work;
  const fs::path base = work.path / "base";
  fs::create_directories(base);
  test::BoxOptions o;
  o.parts = 2;
  o.grid = test::distortedBox(24, 12, 12, 4711u);
  test::writeBoxCase(base, test::kCentralNumerics, o);
  fs::create_directories(work.path / "every");
  test::writeBoxEveryInputCase(work.path / "every");
  fs::copy_file(work.path / "every" / "box.x", base / "box.x");
  test::writeFile(base / "names.txt", "box.x\nout.rgra\n");
  test::writeFile(base / "a.ctl", "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2 2\nCPCOEF 1\n#\n");
  test::writeFile(base / "b.ctl", "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 3\nINDEX2 3\nCPCOEF 0\n#\n");
  struct Writer {
    std::vector<std::string> args;
    const char* input = "";
  };
  const struct {
    const char* program;
    Writer first, second;
  } cases[] = {
      {"plt3dvorn3d", {{}, "names.txt"}, {{}, "names.txt"}},
      {"vnpost", {{"box", "2", "2", "1", "0", "a.ctl"}}, {{"box", "2", "2", "1", "0", "b.ctl"}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    // What each writes alone.
    std::vector<Files> alone;
    for (const Writer* w : {&c.first, &c.second}) {
      const fs::path dir = work.path / ("alone" + std::to_string(n++));
      test::copyFiles(base, dir);
      const test::ProgramEnd end = test::waitProgram(
          test::startProgram(c.program, w->args, dir, *w->input ? (dir / w->input).string() : ""), dir, 120.0);
      ASSERT_EQ(end.status, 0) << end.out << end.err;
      alone.push_back(filesOf(dir));
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
      SCOPED_TRACE(std::string(c.program) + ", attempt " + std::to_string(attempt));
      const fs::path dir = work.path / ("both" + std::to_string(n++));
      test::copyFiles(base, dir);
      std::vector<pid_t> pids;
      for (const Writer* w : {&c.first, &c.second})
        pids.push_back(
            test::startProgram(c.program, w->args, dir, *w->input ? (dir / w->input).string() : std::string()));
      for (const pid_t pid : pids) {
        const test::ProgramEnd end = test::waitProgram(pid, dir, 120.0);
        EXPECT_EQ(end.status, 0) << end.out << end.err;
      }
      for (const auto& [name, text] : filesOf(dir)) {
        EXPECT_FALSE(isTemporary(name)) << name;
        const auto a = alone[0].find(name), b = alone[1].find(name);
        EXPECT_TRUE((a != alone[0].end() && a->second == text) || (b != alone[1].end() && b->second == text))
            << name << ": " << text.size() << " bytes, as no writer wrote it";
      }
    }
  }
}

}  // namespace
}  // namespace vorn
