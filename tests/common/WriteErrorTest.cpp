// Write errors as a user meets them: a full disk under every writer, and a
// message that names long files. Each error names the file and the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The error line of a console output; empty when there is none.
std::string errorLine(const std::string& out) {
  for (const std::string& line : test::linesOf(out))
    if (line.rfind("ERROR", 0) == 0 || line.rfind("plt3dvorn3d:", 0) == 0) return line;
  return {};
}

// The shell words that run a command on a full disk: a small tmpfs mounted
// on the folder "disk" in a mount namespace of its own (gone with the
// command), the files of the folder copied onto it and the rest of it filled.
// After the command's output a line "temporaries: <n>" counts the files left
// under a temporary name; the status is the command's.
std::string onFullDisk(const std::string& command) {
  return "unshare -m sh -c 'mkdir disk && mount -t tmpfs -o size=2m tmpfs disk && "
         "find . -maxdepth 1 -type f -exec cp {} disk/ \\; && cd disk && "
         "(dd if=/dev/zero of=fill bs=4k 2>/dev/null; true) && { " +
         command + "; s=$?; echo temporaries: $(ls | grep -c \"part$\"); exit $s; }'";
}

// Whether the machine lets a test mount a tmpfs in a mount namespace of its own.
bool canMountTmpfs() {
  test::TempDir dir;
  return test::run("unshare -m sh -c 'mkdir m && mount -t tmpfs -o size=64k tmpfs m && touch m/x'", dir.path).status == 0;
}

// Every writer on a full disk stops with an error that names the file it
// writes and says "No space left on device", and leaves no file behind
// under a temporary name.
TEST(WriteError, EveryWriterOnAFullDiskNamesTheFileAndTheReason) {
  if (!canMountTmpfs()) GTEST_SKIP() << "no tmpfs can be mounted here";
  test::TempDir base;
  test::writeBoxEveryInputCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  struct Case {
    std::string program, args, input, file;
  };
  const Case cases[] = {
      {"vnsolv", "box 1", "", "./box_rprobe_0001.tec"},
      {"vnprep", "box 1", "", "./box.rsoa_000000"},
      {"vnsplit", "box 3 1 1", "", "./box_split.rgra"},
      {"vnpost", "box 2 2 1 3 plots.ctl", "", "box_line01_000003.tec"},
      {"plt3dvorn3d", "", "box.x\nout.rgra\n", "out.rgra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    test::TempDir dir;
    test::copyFiles(base.path, dir.path);
    const test::RunResult r =
        test::run(onFullDisk("\"" + test::program(c.program) + "\" " + c.args + " 2>&1"), dir.path, c.input);
    EXPECT_NE(r.status, 0) << r.out;
    const std::string line = errorLine(r.out);
    EXPECT_NE(line.find(c.file), std::string::npos) << line;
    EXPECT_NE(line.find(": No space left on device"), std::string::npos) << line;
    EXPECT_NE(r.out.find("temporaries: 0\n"), std::string::npos) << r.out;
  }
}

// Every writer stopped by an error while its file is open (a write beyond the
// file-size limit, as on a full disk; a value that is no finite number)
// ends with its error and status, removes its temporary file and nothing
// else, and reads no freed memory on the way out: with freed memory filled
// (the optimised build) and under the sanitizers, which report it on
// standard error.
TEST(WriteError, EveryWriterStoppedWithItsFileOpenEndsCleanly) {
  test::TempDir box, turbulent;
  test::writeBoxEveryInputCase(box.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", box.path).status, 0);
  test::writeTurbulentBumpCase(turbulent.path);
  // Coordinates near the largest double: the wall points of the bump's far
  // end, means of four corners, are no finite numbers.
  test::writeFile(turbulent.path / "bump.rgra",
                  test::gridText(test::singleRegion(test::boxBlock(16, 8, 4, 7.0e306), {80, 80, 70, 60, 60, 60})));
  const auto initialVelocity = [](const fs::path& dir) {
    test::writeFile(dir / "box.rin", test::readFile(dir / "box.rin") +
                                         "# INITFLOW\nVELX 1e300\nVELY 0\nVELZ 0\nPRESS 1e5\nDENS 1.2\n#\n");
  };
  // No file grows beyond 1 KiB (2 blocks of 512 bytes): the first 4 KiB
  // that a file's stream writes out fail, the history files fit.
  const std::string limited = "trap '' XFSZ; ulimit -f 2; ";
  const std::string tooLarge = ": File too large", write = "cannot write to file. File: ";
  struct Case {
    std::string writer;
    const test::TempDir& base;
    std::function<void(const fs::path&)> prepare;
    std::string prefix, program, args, error;
    int status;
  };
  const Case cases[] = {
      {"split grid, text", box, {}, limited, "vnsplit", "box 3 1 1", write + "./box_split.rgra" + tooLarge, 1},
      {"split grid, binary", box, {}, limited, "vnsplit", "box 3 1 2", write + "./box_split.rgrb" + tooLarge, 1},
      {"converted grid", box, {}, limited, "vnsplit", "box 0 1 1", write + "./box_split.rgra" + tooLarge, 1},
      {"initial solution", box, {}, limited, "vnprep", "box 1", write + "./box.rsoa_000000" + tooLarge, 1},
      {"initial solution of a state beyond a double", box, initialVelocity, "", "vnprep", "box 1",
       "value not a finite number. File: ./box.rsoa_000000", 1},
      {"wall coordinates", turbulent, {}, "", "vnprep", "bump 1", "value not a finite number. File: ./bump.rwall", 1},
      {"solution of a run", box, {}, limited, "vnsolv", "box 1", write + "./box.rsoa_000002" + tooLarge, 1},
      {"plot file", box, {}, limited, "vnpost", "box 2 2 1 0", write + "box_000000.tec" + tooLarge, 1},
      {"PLOT3D conversion", box, {}, limited, "plt3dvorn3d", "", "out.rgra", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    test::TempDir dir;
    test::copyFiles(c.base.path, dir.path);
    if (c.prepare) c.prepare(dir.path);
    const test::Files before = test::filesOf(dir.path);
    const test::RunResult r = test::run("{ " + c.prefix + "MALLOC_PERTURB_=165 GLIBC_TUNABLES=glibc.malloc.tcache_count=0 \"" +
                                            test::program(c.program) + "\" " + c.args + " 2>&1; }",
                                        dir.path, c.program == "plt3dvorn3d" ? "box.x\nout.rgra\n" : "");
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
    EXPECT_NE(errorLine(r.out).find(c.error), std::string::npos) << r.out;
    const test::Files after = test::filesOf(dir.path);
    for (const auto& [name, text] : before) EXPECT_TRUE(after.count(name) && after.at(name) == text) << name;
    for (const auto& entry : after) EXPECT_FALSE(entry.first.ends_with(".part")) << entry.first;
  }
}

// The lines of a history file (Tecplot) that are not whole: a data line
// must hold as many numbers as the header names columns, and the file must
// end with a line end. "<no line end>" for a file without its last one.
std::vector<std::string> cutLines(const fs::path& file) {
  const std::string text = test::readFile(file);
  std::vector<std::string> cut;
  if (text.empty() || text.back() != '\n') cut.push_back("<no line end>");
  std::size_t columns = 0;
  for (const std::string& line : test::linesOf(text)) {
    if (line.rfind("TITLE=", 0) == 0) continue;
    if (line.rfind("VARIABLES=", 0) == 0) {
      columns = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
      continue;
    }
    std::istringstream in(line);
    std::size_t numbers = 0;
    for (std::string field; in >> field; ++numbers) {
      char* end = nullptr;
      std::strtod(field.c_str(), &end);
      if (*end != '\0') break;
    }
    if (numbers != columns || !in.eof()) cut.push_back(line);
  }
  return cut;
}

// A continued run whose history files meet a full disk (here the limit of a
// file's size, which like a full disk takes the bytes that fit and refuses
// the rest) stops naming the file, and leaves every history file with whole
// lines only: the convergence history written line by line, the probe
// history whose buffered lines meet the disk as the buffer fills or as the
// error stop writes them. The next continued run appends whole lines. A last
// line left unfinished otherwise (a run killed while it wrote) is removed,
// with a line saying so, before the next run appends.
TEST(WriteError, HistoryKeepsWholeLinesOnAFullDiskAndTheNextRunAppendsWholeLines) {
  test::TempDir base;
  test::writeBoxEveryInputCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 1", base.path).status, 0);  // to iteration 3
  test::editInput(base.path / "box.rin", {{"STARTITER", "3"}, {"MAXITER", "200"}, {"WRIITER", "1000"}});
  struct Case {
    std::string what, prnIter, full;  // full: the file that meets the full disk, none for a killed run
  };
  const Case cases[] = {
      {"convergence history, and the probe's lines at the error stop", "1", "./box_rconv.tec"},
      {"probe history as its buffer fills", "100", "./box_rprobe_0001.tec"},
      {"last line cut by a run killed while it wrote", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::copyFiles(base.path, dir.path);
    test::editInput(dir.path / "box.rin", {{"PRNITER", c.prnIter}});
    const std::vector<fs::path> histories = {dir.path / "box_rconv.tec", dir.path / "box_rprobe_0001.tec"};
    if (!c.full.empty()) {
      // No file grows beyond 2 KiB (4 blocks of 512 bytes).
      const test::RunResult r =
          test::run("trap '' XFSZ; ulimit -f 4; '" + test::program("vnsolv") + "' box 1", dir.path);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(errorLine(r.out), "ERROR (proc. 00000) - cannot write to file. File: " + c.full + ": File too large");
      for (const fs::path& h : histories) EXPECT_EQ(cutLines(h), std::vector<std::string>{}) << h;
    } else {
      std::ofstream(histories[0], std::ios::app) << "     4  -2.2966E+00   4.3403E+00  -9.9300E+";
    }
    test::editInput(dir.path / "box.rin", {{"MAXITER", "6"}});
    const test::RunResult next = test::runProgram("vnsolv", "box 1", dir.path);
    EXPECT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(next.out.find("Removed the unfinished last line of ./box_rconv.tec\n") != std::string::npos,
              c.full.empty())
        << next.out;
    for (const fs::path& h : histories) EXPECT_EQ(cutLines(h), std::vector<std::string>{}) << h;
  }
}

// Whether the machine lets a test hide /proc in a mount namespace of its own.
bool canHideProc() {
  test::TempDir dir;
  return test::run("unshare -m sh -c 'mount -t tmpfs tmpfs /proc && test ! -e /proc/self'", dir.path).status == 0;
}

// Whether the files of the folder may take the append-only attribute (as root
// on an ext file system).
bool canMakeAppendOnly(const fs::path& dir) {
  test::writeFile(dir / "probe", "x\n");
  const bool can = test::run("chattr +a probe 2>/dev/null && chattr -a probe", dir).status == 0;
  fs::remove(dir / "probe");
  return can;
}

// A continued run appends to its history files whole lines only, and no NUL
// byte, whatever the history is: a plain file, a symbolic link or a second
// hard link (of a folder cloned with "cp -al"), which the run replaces with
// a file of its own and leaves as it was. Its last line left unfinished by a
// run that was killed is removed, also where /proc is hidden, or, where the
// file is append-only (a link's copy is not), kept and followed by a line
// end, with a warning; one cut by a full disk is removed by the run that
// meets it. A directory under the name of a solution that the run would save
// stops it at start-up, before any history is touched, as does a second
// hard link to an append-only history, whose name no file can take. Rows
// that need root (a hidden /proc, the append-only attribute) are skipped
// without it.
TEST(WriteError, ContinuedHistoryHoldsWholeLinesAsAFileOrALink) {
  test::TempDir work;
  const fs::path base = work.path / "base";
  fs::create_directories(base);
  test::writeBoxEveryInputCase(base);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 1", base).status, 0);  // to iteration 3
  test::editInput(base / "box.rin", {{"STARTITER", "3"}, {"MAXITER", "6"}, {"WRIITER", "1000"}, {"PRNITER", "1"}});
  const std::vector<std::string> histories = {"box_rconv.tec", "box_rprobe_0001.tec"};
  const std::map<std::string, std::string> unfinished = {{"box_rconv.tec", "     4  -2.2966E+00   4.3403E+00  -9.9300E+"},
                                                         {"box_rprobe_0001.tec", "     4  1.2"}};
  enum class Kind { File, SymbolicLink, HardLink };
  enum class Event { KilledWhileWriting, KilledWithoutProc, KilledAppendOnly, FullDisk, DirectoryUnderSolution };
  const bool hideProc = canHideProc(), appendOnly = canMakeAppendOnly(work.path);
  int n = 0;
  for (const Event event : {Event::KilledWhileWriting, Event::KilledWithoutProc, Event::KilledAppendOnly,
                            Event::FullDisk, Event::DirectoryUnderSolution}) {
    for (const Kind kind : {Kind::File, Kind::SymbolicLink, Kind::HardLink}) {
      const char* kinds[] = {"a file", "a symbolic link", "a hard link"};
      const char* events[] = {"after a kill", "after a kill, /proc hidden", "after a kill, append-only",
                              "after a full disk", "a directory under a solution's name"};
      SCOPED_TRACE(std::string(kinds[static_cast<int>(kind)]) + ", " + events[static_cast<int>(event)]);
#if defined(__SANITIZE_ADDRESS__)
      if (event == Event::KilledWithoutProc) continue;  // the sanitizers' runtime reads /proc
#endif
      if ((event == Event::KilledWithoutProc && !hideProc) || (event == Event::KilledAppendOnly && !appendOnly))
        continue;
      const fs::path dir = work.path / ("case" + std::to_string(n)), other = work.path / ("other" + std::to_string(n));
      ++n;
      test::copyFiles(base, dir);
      fs::create_directories(other);
      const bool killed = event == Event::KilledWhileWriting || event == Event::KilledWithoutProc ||
                          event == Event::KilledAppendOnly;
      for (const std::string& h : histories) {
        if (killed) std::ofstream(dir / h, std::ios::app) << unfinished.at(h);
        if (kind == Kind::SymbolicLink) {
          fs::rename(dir / h, other / h);
          fs::create_symlink(other / h, dir / h);
        } else if (kind == Kind::HardLink) {
          fs::create_hard_link(dir / h, other / h);
        }
        if (event == Event::KilledAppendOnly) {
          ASSERT_EQ(test::run("chattr +a '" + fs::canonical(dir / h).string() + "'", dir).status, 0);
        }
      }
      std::map<std::string, std::string> before;
      for (const std::string& h : histories) before[h] = test::readFile(dir / h);
      if (event == Event::DirectoryUnderSolution) fs::create_directory(dir / "box.rsoa_000005");

      const std::string vnsolv = "'" + test::program("vnsolv") + "' box 1";
      test::RunResult r;
      if (event == Event::KilledWithoutProc)
        r = test::run("unshare -m sh -c \"mount -t tmpfs tmpfs /proc && exec " + vnsolv + "\"", dir);
      else if (event == Event::FullDisk)
        r = test::run("trap '' XFSZ; ulimit -f 4; " + vnsolv, dir);  // no file beyond 2 KiB
      else
        r = test::run(vnsolv, dir);
      if (event == Event::KilledAppendOnly) {
        for (const std::string& h : histories)
          for (const fs::path& f : {dir / h, other / h})
            if (fs::exists(f)) test::run("chattr -a '" + f.string() + "'", dir);
      }

      // Stopped at start-up, the histories as they were.
      const bool stopped =
          event == Event::DirectoryUnderSolution || (event == Event::KilledAppendOnly && kind == Kind::HardLink);
      if (stopped) {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(errorLine(r.out),
                  event == Event::DirectoryUnderSolution
                      ? "ERROR (proc. 00000) - cannot open file. File: ./box.rsoa_000005 (a directory, not a file to write)"
                      : "ERROR (proc. 00000) - cannot open file. File: ./box_rconv.tec (Operation not permitted)");
        EXPECT_EQ(r.out.find("     4 "), std::string::npos) << "iterated: " << r.out;
      } else if (event == Event::FullDisk) {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(errorLine(r.out).find(": File too large"), std::string::npos) << r.out;
        // The next run goes on from the whole lines the full disk left.
        test::editInput(dir / "box.rin", {{"MAXITER", "8"}});
        r = test::run(vnsolv, dir);
        EXPECT_EQ(r.status, 0) << r.out;
      } else {
        EXPECT_EQ(r.status, 0) << r.out;
      }
      for (const std::string& h : histories) {
        SCOPED_TRACE(h);
        const std::string text = test::readFile(dir / h);
        EXPECT_EQ(text.find('\0'), std::string::npos) << std::count(text.begin(), text.end(), '\0') << " NUL bytes";
        if (stopped) {
          EXPECT_EQ(text, before.at(h));
          continue;
        }
        const bool kept = event == Event::KilledAppendOnly && kind == Kind::File;
        EXPECT_EQ(cutLines(dir / h), kept ? std::vector<std::string>{unfinished.at(h)} : std::vector<std::string>{});
        const std::string removed = "Removed the unfinished last line of ./" + h + "\n";
        const std::string warned = "WARNING - the unfinished last line of ./" + h +
                                   " cannot be removed (Operation not permitted): this run's lines begin on a new "
                                   "line after it\n";
        EXPECT_EQ(r.out.find(removed) != std::string::npos, killed && !kept) << r.out;
        EXPECT_EQ(r.out.find(warned) != std::string::npos, kept) << r.out;
        EXPECT_NE(text.find("\n     6 "), std::string::npos);
        // The history is a file of its own; a link's other name holds what it held.
        struct stat st;
        ASSERT_EQ(lstat((dir / h).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_nlink == 1);
        if (kind != Kind::File) {
          EXPECT_EQ(test::readFile(other / h), before.at(h));
        }
      }
    }
  }
}

// An append-only history on a full disk: its cut line cannot be removed, and
// the error still names the write's reason; the next run begins its lines on
// a new line after the cut one, with a warning. Skipped where the files may
// not take the attribute.
TEST(WriteError, AppendOnlyHistoryOnAFullDiskKeepsTheReasonAndTheNextRunBeginsANewLine) {
  test::TempDir dir;
  if (!canMakeAppendOnly(dir.path)) GTEST_SKIP() << "no append-only attribute here (root on an ext file system)";
  test::writeBoxEveryInputCase(dir.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", dir.path).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 1", dir.path).status, 0);  // to iteration 3
  test::editInput(dir.path / "box.rin", {{"STARTITER", "3"}, {"MAXITER", "200"}, {"WRIITER", "1000"}, {"PRNITER", "1"}});
  const fs::path conver = dir.path / "box_rconv.tec";
  ASSERT_EQ(test::run("chattr +a box_rconv.tec", dir.path).status, 0);
  // No file grows beyond 2 KiB (4 blocks of 512 bytes).
  const test::RunResult full = test::run("trap '' XFSZ; ulimit -f 4; '" + test::program("vnsolv") + "' box 1", dir.path);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(errorLine(full.out), "ERROR (proc. 00000) - cannot write to file. File: ./box_rconv.tec: File too large");
  const std::vector<std::string> cut = cutLines(conver);
  test::editInput(dir.path / "box.rin", {{"MAXITER", "6"}});
  const test::RunResult next = test::runProgram("vnsolv", "box 1", dir.path);
  test::run("chattr -a box_rconv.tec", dir.path);
  EXPECT_EQ(next.status, 0) << next.out;
  // The line the full disk cut, at the end of the file without its line end.
  ASSERT_EQ(cut.size(), 2u) << testing::PrintToString(cut);
  EXPECT_EQ(cut[0], "<no line end>");
  EXPECT_NE(next.out.find("WARNING - the unfinished last line of ./box_rconv.tec cannot be removed (Operation not "
                          "permitted): this run's lines begin on a new line after it\n"),
            std::string::npos)
      << next.out;
  EXPECT_EQ(cutLines(conver), std::vector<std::string>{cut[1]});
  EXPECT_NE(test::readFile(conver).find(cut[1] + "\n     4 "), std::string::npos);
}

// A case whose name is as long as a file name may be: the output that vnsplit cannot create for the
// length of its temporary name is named, and the message ends with the reason
// however long the names before it are.
TEST(WriteError, ReasonAfterLongNamesIsPrintedWhole) {
  test::TempDir dir;
  test::writeBoxEveryInputCase(dir.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", dir.path).status, 0);
  const std::string name(243, 'c');  // the solution's name fills 255 characters
  for (const char* ext : {".rtp", ".rin", ".rbc", ".rgra", ".rsoa_000000"})
    fs::rename(dir.path / (std::string("box") + ext), dir.path / (name + ext));
  const test::RunResult r = test::runProgram("vnsplit", name + " 3 1 1", dir.path);
  const std::string line = errorLine(r.out);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_GT(line.size(), 512u) << line;
  EXPECT_NE(line.find("File: ./" + name), std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 21), ": File name too long.") << line;
}

}  // namespace
}  // namespace vorn
