// The text input files of every program as users and other tools write them:
// line ends of CR LF, input without an end, and skipped lines that look
// meant (warnings).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The box case with every kind of text input, at CFL 2.5.
void writeTextCase(const fs::path& dir) { test::writeBoxEveryInputCase(dir, {{"CFL", "2.5"}}); }

std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Every program on the case in dir, one after another; their console output.
std::vector<std::string> runAll(const fs::path& dir, const std::string& names) {
  std::vector<std::string> out;
  auto step = [&](const test::RunResult& r) {
    std::string text = std::to_string(r.status) + "\n";
    for (const std::string& line : test::linesOf(r.out))
      if (line.rfind("Elapsed time", 0) != 0) text += line + "\n";  // the run time differs from run to run
    out.push_back(text);
  };
  step(test::runProgram("vnprep", "box 1", dir));
  step(test::runProgram("vnsolv", "box 1", dir));
  step(test::runProgram("vnpost", "box 2 2 1 3 plots.ctl", dir));
  step(test::runProgram("vnpost", "box 2 1 1 3 plots.ctl", dir));
  step(test::runProgram("vnsplit", "box 3 1 1", dir));
  step(test::runProgram("plt3dvorn3d", "", dir, names));
  return out;
}

// A file whose lines end in CR LF reads as the same file with LF: every
// program prints and writes the same as with the LF files (the text grid and
// solution, the PLOT3D file and the typed names included).
TEST(TextInput, LinesEndingInCrLfReadAsWithoutTheCr) {
  test::TempDir lf, crlf;
  writeTextCase(lf.path);
  writeTextCase(crlf.path);
  const test::Files inputs = test::filesOf(lf.path);
  for (const auto& [name, text] : inputs) test::writeFile(crlf.path / name, withCrLf(text));

  const std::vector<std::string> outLf = runAll(lf.path, "box.x\nout.rgra\n");
  const std::vector<std::string> outCrLf = runAll(crlf.path, withCrLf("box.x\nout.rgra\n"));
  ASSERT_EQ(outLf.size(), outCrLf.size());
  for (std::size_t n = 0; n < outLf.size(); ++n) {
    EXPECT_EQ(outCrLf[n], outLf[n]) << "program " << n;
    EXPECT_EQ(outLf[n].substr(0, 2), "0\n") << outLf[n];
  }
  // Only the written files are compared: the inputs differ by their CRs.
  test::Files written = test::filesOf(crlf.path);
  test::Files expected = test::filesOf(lf.path);
  for (const auto& [name, text] : inputs) {
    written.erase(name);
    expected.erase(name);
  }
  expected.erase(".stdin.txt");
  written.erase(".stdin.txt");
  EXPECT_GT(expected.size(), 8u);
  for (const auto& [name, text] : expected) {
    ASSERT_TRUE(written.count(name)) << name;
    EXPECT_TRUE(written[name] == text) << name;
  }
  EXPECT_EQ(written.size(), expected.size());
}

// Input that never ends, or is no file: a device that never ends (/dev/zero),
// a regular file whose first line runs on without an end, a directory and
// /dev/null in place of every text input of every program. Each program
// stops with an error naming the file, within the time and memory it is
// given; none hangs or runs on.
TEST(TextInput, EndlessInputAndNoFileStopWithAnErrorNamingTheFile) {
  test::TempDir base;
  writeTextCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  struct Case {
    std::string program, args, file;
  };
  const Case cases[] = {
      {"vnsolv", "box 0", "box.rin"},       {"vnsolv", "box 0", "box.rtp"},
      {"vnsolv", "box 0", "box.rbc"},       {"vnsolv", "box 0", "far.dat"},
      {"vnsolv", "box 0", "box.rgra"},      {"vnsolv", "box 0", "box.rsoa_000000"},
      {"vnprep", "box 1", "box.rin"},       {"vnprep", "box 1", "box.rtp"},
      {"vnsplit", "box 3 1 1", "box.rtp"},
      {"vnsplit", "box 3 1 1", "box.rgra"}, {"vnpost", "box 2 2 1 0 plots.ctl", "plots.ctl"},
      {"vnpost", "box 2 2 1 0 plots.ctl", "box.rin"},
      {"vnpost", "box 2 2 1 0 plots.ctl", "box.rsoa_000000"},
  };
  const std::string longLine(100000, '1');
  for (const Case& c : cases) {
    for (const std::string kind : {"/dev/zero", "no line end", "directory", "/dev/null"}) {
      SCOPED_TRACE(c.program + " " + c.args + ": " + c.file + " " + kind);
      test::TempDir dir;
      for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(dir.path / name, text);
      fs::remove(dir.path / c.file);
      if (kind == "directory")
        fs::create_directory(dir.path / c.file);
      else if (kind == "no line end")
        test::writeFile(dir.path / c.file, longLine);
      else
        fs::create_symlink(kind, dir.path / c.file);
      const test::RunResult r =
          test::run(test::memoryLimit(1 << 20) + "timeout 60 '" + test::program(c.program) + "' " + c.args, dir.path);
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find("ERROR (proc. 00000) - "), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(c.file), std::string::npos) << r.out;
    }
  }
}

// The warning lines of a console output.
std::vector<std::string> warningsOf(const std::string& out) {
  std::vector<std::string> w;
  for (const std::string& line : test::linesOf(out))
    if (line.rfind("WARNING", 0) == 0) w.push_back(line);
  return w;
}

// Lines that are passed over although they look meant print one warning
// each, with the line and the file, and are still passed over; what the
// files hold besides them reads as before. Keys that another pass or program
// reads (the turbulence value of a boundary block, the initial flow) and
// prose between sections warn of nothing.
TEST(TextInput, SkippedKeysAndSectionsWarnWithTheirLine) {
  test::TempDir base;
  writeTextCase(base.path);
  const std::string rin = test::readFile(base.path / "box.rin");
  const std::string rbc = test::readFile(base.path / "box.rbc");
  const std::string ctl = test::readFile(base.path / "plots.ctl");
  // The number of the first line appended to a text.
  auto next = [](const std::string& text) { return std::to_string(std::count(text.begin(), text.end(), '\n') + 1); };
  struct Case {
    std::string label, file, text, program, args;
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"misspelt key", "box.rin", rin + "# MULTIGRID\nCYCEL 2\n#\n", "vnsolv", "box 1",
       {"WARNING - line " + std::to_string(std::stoi(next(rin)) + 1) +
        " of ./box.rin: key CYCEL unknown in section # MULTIGRID, line skipped."}},
      {"misspelt section", "box.rin", rin + "# MULTIGRIDS\nCYCLE 1\n#\n", "vnprep", "box 1",
       {"WARNING - line " + next(rin) + " of ./box.rin: # MULTIGRIDS is no section of the file, skipped."}},
      {"header where the closing line belongs", "box.rin", rin + "# FORCES\nTYPE 1\n# NUMERICS\nCFL 9\n#\n",
       "vnpost", "box 2 2 1 3 plots.ctl",
       {"WARNING - line " + std::to_string(std::stoi(next(rin)) + 2) +
        " of ./box.rin: # NUMERICS closes section # FORCES of line " + next(rin) + " and is not read as a header."}},
      {"misspelt initial-flow key", "box.rin", rin + "Free stream.\n# INITFLOW\nVELX 1\nVELY 0\nVELZ 0\nPRES 1e5\n"
       "PRESS 1e5\nDENS 1.2\n#\n", "vnprep", "box 1",
       {"WARNING - line " + std::to_string(std::stoi(next(rin)) + 5) +
        " of ./box.rin: key PRES unknown in section # INITFLOW, line skipped."}},
      {"misspelt boundary key, turbulence value of a laminar case", "box.rbc",
       rbc + "# BC_FARF\nREGION 2 1\nPATCH 99 99\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288\nTEMPP 288\n"
       "TURBSA1 5\nEXTERNAL 0\n#\n", "vnsolv", "box 1",
       {"WARNING - line " + std::to_string(std::stoi(next(rbc)) + 8) +
        " of ./box.rbc: key TEMPP unknown in block # BC_FARF, line skipped."}},
      {"control file", "plots.ctl", ctl + "# VOLUMES\nREGION 1 1\n#\n# SURFACE\nCFRIKT 1\nCFRICT 0\nYPLUS 0\n#\n",
       "vnpost", "box 2 2 1 3 plots.ctl",
       {"WARNING - line " + next(ctl) + " of plots.ctl: # VOLUMES is no block of the file, skipped.",
        "WARNING - line " + std::to_string(std::stoi(next(ctl)) + 4) +
            " of plots.ctl: key CFRIKT unknown in block # SURFACE, line skipped."}},
      // Verbosity 0 prints nothing but errors and the run time.
      {"the solver at verbosity 0", "box.rin", rin + "# MULTIGRIDS\nCYCEL 1\n#\n", "vnsolv", "box 0", {}},
  };
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 0", base.path).status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(dir.path / name, text);
    // The files as they are warn of nothing.
    const test::RunResult good = test::runProgram(c.program, c.args, dir.path);
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(warningsOf(good.out), std::vector<std::string>{});
    test::writeFile(dir.path / c.file, c.text);
    const test::RunResult r = test::runProgram(c.program, c.args, dir.path);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(warningsOf(r.out), c.warnings) << r.out;
  }
}

// How each text reader takes text it cannot read as written: a UTF-8 byte
// order mark before the first line is skipped (the file reads as without it,
// its first header included); a NUL byte (a binary file, UTF-16) stops with
// an error naming the file and the line; a key of the block followed by a tab
// or behind blanks, and a header of the file in another case, are still
// skipped but each warns with its line. The topology and distribution files
// have no keys or headers.
TEST(TextInput, MarksNulBytesTabsIndentsAndHeaderCaseAreNeverPassedOverInSilence) {
  test::TempDir base;
  writeTextCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 0", base.path).status, 0);
  const std::string rin = test::readFile(base.path / "box.rin");
  const std::string rbc = test::readFile(base.path / "box.rbc");
  const std::string ctl = test::readFile(base.path / "plots.ctl");
  const std::string rtp = test::readFile(base.path / "box.rtp");
  const std::string far = test::readFile(base.path / "far.dat");
  // Files whose first line is a header that matters: a section of the
  // dissipation in front of the user input, the boundary input from its first
  // block on, an initial flow in front of the user input.
  const std::string rinFromHeader = "# NUMERICS\nK4INV 10\n#\n" + rin;
  const std::string rbcFromHeader = rbc.substr(rbc.find("# "));
  const std::string initflow = "# INITFLOW\nVELX 30\nVELY 0\nVELZ 0\nPRESS 1e5\nDENS 1.2\n#\n";
  auto next = [](const std::string& text) { return std::to_string(std::count(text.begin(), text.end(), '\n') + 1); };
  auto after = [](const std::string& text, int n) {
    return std::to_string(std::count(text.begin(), text.end(), '\n') + n);
  };
  const std::string bom = "\xEF\xBB\xBF";
  // A boundary block that reaches no patch, and the keys it needs.
  const std::string blockStart = "REGION 2 2\nPATCH 99 99\n";
  const std::string blockKeys = "MACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288.15\nEXTERNAL 0\n#\n";
  auto nul = [](const std::string& text) {  // a NUL byte at the start of line 2
    std::string t = text;
    t.insert(t.find('\n') + 1, 1, '\0');
    return t;
  };
  struct Case {
    std::string label, file, text, plain, program, args;
    std::string outcome;  // empty: reads as `plain`; "WARNING ..." or "ERROR ...": that line
  };
  const std::vector<Case> cases = {
      // A byte order mark: the file reads as without it.
      {"user input, mark", "box.rin", bom + rinFromHeader, rinFromHeader, "vnsolv", "box 0", ""},
      {"initial flow, mark", "box.rin", bom + initflow + rin, initflow + rin, "vnprep", "box 1", ""},
      {"boundary input, mark", "box.rbc", bom + rbcFromHeader, rbcFromHeader, "vnsolv", "box 0", ""},
      {"distribution file, mark", "far.dat", bom + far, far, "vnsolv", "box 0", ""},
      {"topology, mark", "box.rtp", bom + rtp, rtp, "vnsolv", "box 0", ""},
      {"control file, mark", "plots.ctl", bom + ctl, ctl, "vnpost", "box 2 2 1 3 plots.ctl", ""},
      // A NUL byte, and UTF-16, whose first line holds NULs.
      {"user input, NUL", "box.rin", nul(rin), "", "vnsolv", "box 0", "./box.rin, line 2"},
      {"user input, UTF-16", "box.rin", test::utf16(rin), "", "vnprep", "box 1", "./box.rin, line 1"},
      {"boundary input, NUL", "box.rbc", nul(rbc), "", "vnsolv", "box 0", "./box.rbc, line 2"},
      {"boundary input, UTF-16", "box.rbc", test::utf16(rbc), "", "vnsolv", "box 0", "./box.rbc, line 1"},
      {"distribution file, NUL", "far.dat", nul(far), "", "vnsolv", "box 0", "far.dat, line 2"},
      {"distribution file, UTF-16", "far.dat", test::utf16(far), "", "vnsolv", "box 0", "far.dat, line 1"},
      {"topology, NUL", "box.rtp", nul(rtp), "", "vnsolv", "box 0", "./box.rtp, line 2"},
      {"topology, UTF-16", "box.rtp", test::utf16(rtp), "", "vnsplit", "box 3 1 1", "./box.rtp, line 1"},
      {"control file, NUL", "plots.ctl", nul(ctl), "", "vnpost", "box 2 2 1 3 plots.ctl", "plots.ctl, line 2"},
      {"control file, UTF-16", "plots.ctl", test::utf16(ctl), "", "vnpost", "box 2 2 1 3 plots.ctl", "plots.ctl, line 1"},
      // A tab after a key, blanks before it, a header in another case.
      {"user input, tab", "box.rin", rin + "# TIMESTEP\nMAXITER\t6\n#\n", "", "vnsolv", "box 1",
       "WARNING - line " + after(rin, 2) +
           " of ./box.rin: key MAXITER of section # TIMESTEP is followed by a tab, not a blank, line skipped."},
      {"user input, indent", "box.rin", rin + "# NUMERICS\n  CFL 6.0\n#\n", "", "vnprep", "box 1",
       "WARNING - line " + after(rin, 2) +
           " of ./box.rin: key CFL of section # NUMERICS does not start in column 1, line skipped."},
      {"user input, header case", "box.rin", rin + "# numerics\nCFL 6.0\n#\n", "", "vnpost",
       "box 2 2 1 3 plots.ctl",
       "WARNING - line " + next(rin) +
           " of ./box.rin: # numerics is no section of the file (section # NUMERICS is written in upper case), "
           "skipped."},
      {"initial flow, tab", "box.rin", rin + initflow.substr(0, initflow.size() - 2) + "DENS\t1.3\n#\n", "", "vnprep",
       "box 1",
       "WARNING - line " + after(rin, 7) +
           " of ./box.rin: key DENS of section # INITFLOW is followed by a tab, not a blank, line skipped."},
      {"initial flow, indent", "box.rin", rin + initflow.substr(0, initflow.size() - 2) + " \tREGION 1 1\n#\n", "",
       "vnprep", "box 1",
       "WARNING - line " + after(rin, 7) +
           " of ./box.rin: key REGION of section # INITFLOW does not start in column 1, line skipped."},
      {"initial flow, header case", "box.rin", rin + "# Initflow\nVELX 1\n#\n", "", "vnprep", "box 1",
       "WARNING - line " + next(rin) +
           " of ./box.rin: # Initflow is no section of the file (section # INITFLOW is written in upper case), "
           "skipped."},
      {"boundary input, tab", "box.rbc", rbc + "# BC_FARF\n" + blockStart + "TEMP\t300\n" + blockKeys, "", "vnsolv", "box 1",
       "WARNING - line " + after(rbc, 4) +
           " of ./box.rbc: key TEMP of block # BC_FARF is followed by a tab, not a blank, line skipped."},
      {"boundary input, indent", "box.rbc", rbc + "# BC_FARF\n" + blockStart + "  PATCH 1 1\n" + blockKeys, "", "vnsolv",
       "box 1",
       "WARNING - line " + after(rbc, 4) +
           " of ./box.rbc: key PATCH of block # BC_FARF does not start in column 1, line skipped."},
      {"boundary input, header case", "box.rbc", rbc + "# bc_farf\nREGION 1 1\n#\n", "", "vnsolv", "box 1",
       "WARNING - line " + next(rbc) +
           " of ./box.rbc: # bc_farf is no block of the file (block # BC_FARF is written in upper case), skipped."},
      {"control file, tab", "plots.ctl", ctl + "# LINE\nREGION 1 2\nDIRECT 1\nINDEX1 2\nINDEX2\t3\nINDEX2 2\nCPCOEF 1\n#\n",
       "", "vnpost", "box 2 2 1 3 plots.ctl",
       "WARNING - line " + after(ctl, 5) +
           " of plots.ctl: key INDEX2 of block # LINE is followed by a tab, not a blank, line skipped."},
      {"control file, indent", "plots.ctl", ctl + "# VOLUME\n\tREGION 1 1\n#\n", "", "vnpost",
       "box 2 2 1 3 plots.ctl",
       "WARNING - line " + after(ctl, 2) +
           " of plots.ctl: key REGION of block # VOLUME does not start in column 1, line skipped."},
      {"control file, header case", "plots.ctl", ctl + "# volume\nREGION 1 1\n#\n", "", "vnpost",
       "box 2 2 1 3 plots.ctl",
       "WARNING - line " + next(ctl) +
           " of plots.ctl: # volume is no block of the file (block # VOLUME is written in upper case), skipped."},
  };
  // Status, console (without the run time) and every file a program leaves.
  auto runIn = [](const fs::path& dir, const std::string& program, const std::string& args) {
    const test::RunResult r = test::runProgram(program, args, dir);
    std::string text = std::to_string(r.status) + "\n";
    for (const std::string& line : test::linesOf(r.out))
      if (line.rfind("Elapsed time", 0) != 0) text += line + "\n";
    return std::make_pair(text, test::filesOf(dir));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(dir.path / name, text);
    test::writeFile(dir.path / c.file, c.text);
    if (c.outcome.empty()) {
      test::TempDir plainDir;
      for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(plainDir.path / name, text);
      test::writeFile(plainDir.path / c.file, c.plain);
      auto [out, files] = runIn(dir.path, c.program, c.args);
      auto [plainOut, plainFiles] = runIn(plainDir.path, c.program, c.args);
      EXPECT_EQ(out, plainOut);
      EXPECT_EQ(out.substr(0, 2), "0\n") << out;
      files.erase(c.file);
      plainFiles.erase(c.file);
      EXPECT_TRUE(files == plainFiles);
      continue;
    }
    const test::RunResult r = test::runProgram(c.program, c.args, dir.path);
    if (c.outcome.rfind("WARNING", 0) == 0) {
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(warningsOf(r.out), std::vector<std::string>{c.outcome}) << r.out;
    } else {
      EXPECT_EQ(r.status, 1) << r.out;
      EXPECT_NE(r.out.find("ERROR (proc. 00000) - cannot read from file. File: " + c.outcome +
                           ": holds a NUL byte (not a text file)"),
                std::string::npos)
          << r.out;
    }
  }
  // Verbosity 0 prints nothing but errors and the run time.
  test::TempDir quiet;
  for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(quiet.path / name, text);
  test::writeFile(quiet.path / "box.rin", rin + "# numerics\n# NUMERICS\n  CFL 6.0\nCFL\t6\n#\n");
  const test::RunResult r = test::runProgram("vnsolv", "box 0", quiet.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(warningsOf(r.out), std::vector<std::string>{}) << r.out;
}

std::string errorLineOf(const std::string& out);
std::string lineCount(const std::string& text);

// The files of base copied into dir.
void copyCase(const fs::path& base, const fs::path& dir) {
  for (const auto& [name, text] : test::filesOf(base)) test::writeFile(dir / name, text);
}

// Status and console of a run, without the run time; every file it leaves.
std::pair<std::string, test::Files> outcomeOf(const fs::path& dir, const std::string& program, const std::string& args) {
  const test::RunResult r = test::runProgram(program, args, dir);
  std::string text = std::to_string(r.status) + "\n";
  for (const std::string& line : test::linesOf(r.out))
    if (line.rfind("Elapsed time", 0) != 0) text += line + "\n";
  return {text, test::filesOf(dir)};
}

// Headers as editors leave them, in every line-read file with headers (user
// input, its initial flow, boundary input, vnpost's control file): a header
// that ends in blanks or tabs reads as the header; one with a tab, no blank,
// two blanks or a no-break space after its "#", behind blanks or a tab, in
// another case, with "##" or the full-width sign, or with a "#", no-break
// space, form feed or vertical tab after its name is passed over with a
// warning that tells how the header is written, between blocks as where a
// block's closing line "#" belongs (inside the block, for a line that does not
// begin with "#").
TEST(TextInput, HeadersEndingInTabsReadOtherSpellingsWarn) {
  test::TempDir base;
  writeTextCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(test::runProgram("vnsolv", "box 0", base.path).status, 0);
  const std::string rin = test::readFile(base.path / "box.rin");
  const std::string rbc = test::readFile(base.path / "box.rbc");
  const std::string ctl = test::readFile(base.path / "plots.ctl");
  auto lineAfter = [](const std::string& text, int n) {
    return std::to_string(std::count(text.begin(), text.end(), '\n') + n);
  };
  struct File {
    std::string label, name, program, args, word, blockWord;
    std::string head, block, tail;  // the file is head + header line + block + tail; block ends in "#\n"
    std::string open;               // a block left open before a closing line
  };
  const std::string farfield = "REGION 2 2\nPATCH 99 99\nMACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288.15\nEXTERNAL 0\n";
  const std::size_t firstBlock = rbc.find("# BC_FARF\n");
  const std::size_t lineBlock = ctl.find("# LINE\n");
  const File files[] = {
      {"user input", "box.rin", "vnsolv", "box 1", "NUMERICS", "section", "", "K4INV 10\n#\n", rin,
       "# FORCES\nTYPE 0\n"},
      {"initial flow", "box.rin", "vnprep", "box 1", "INITFLOW", "section", "",
       "VELX 30\nVELY 0\nVELZ 0\nPRESS 1e5\nDENS 1.2\n#\n", rin, ""},
      {"boundary input", "box.rbc", "vnsolv", "box 1", "BC_FARF", "block", rbc.substr(0, firstBlock),
       rbc.substr(firstBlock + 10, rbc.find("#\n", firstBlock + 10) + 2 - firstBlock - 10),
       rbc.substr(rbc.find("#\n", firstBlock + 10) + 2), "# BC_FARF\n" + farfield},
      {"control file", "plots.ctl", "vnpost", "box 2 2 1 3 plots.ctl", "LINE", "block", ctl.substr(0, lineBlock),
       ctl.substr(lineBlock + 7, ctl.find("#\n", lineBlock + 7) + 2 - lineBlock - 7),
       ctl.substr(ctl.find("#\n", lineBlock + 7) + 2), "# VOLUME\nREGION 1 1\n"},
  };
  struct Spelling {
    std::string line;  // "W" stands for the word, "w" for it in lower case
    std::string how;   // empty: read as the header
  };
  const Spelling spellings[] = {
      {"# W\t", ""},
      {"# W \t  \t", ""},
      {"# W   ", ""},
      {"#\tW", "with one blank after \"#\""},
      {"#W", "with one blank after \"#\""},
      {"#  W", "with one blank after \"#\""},
      {" # W", "from column 1"},
      {"\t#\tW\t", "from column 1, with one blank after \"#\""},
      {"# w", "in upper case"},
      {" #w", "from column 1, with one blank after \"#\", in upper case"},
      // Doubled or trailing signs, the full-width sign, and the no-break space,
      // form feed and vertical tab of text copied from web pages and word processors.
      {"## W", "with one \"#\""},
      {"# W#", "with nothing but blanks and tabs after its name"},
      {"# W #\t", "with nothing but blanks and tabs after its name"},
      {"#\xC2\xA0W", "with one blank after \"#\""},
      {"# W\xC2\xA0", "with nothing but blanks and tabs after its name"},
      {"# W\f", "with nothing but blanks and tabs after its name"},
      {"# W\v", "with nothing but blanks and tabs after its name"},
      {"\xEF\xBC\x83 W", "with the ASCII sign \"#\""},
      {"\xC2\xA0##\xC2\xA0w\xC2\xA0#",
       "from column 1, with one \"#\", with one blank after \"#\", in upper case, with nothing but blanks and tabs "
       "after its name"},
  };
  auto spell = [](const std::string& pattern, const std::string& word) {
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string out;
    for (char c : pattern) out += c == 'W' ? word : c == 'w' ? lower : std::string(1, c);
    return out;
  };
  auto shown = [](std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (line.compare(i, 2, "\xC2\xA0") == 0) {
        out += "<no-break space>";
        ++i;
      } else {
        out += c == '\t' ? "<tab>" : c == '\f' ? "<form feed>" : c == '\v' ? "<vertical tab>" : std::string(1, c);
      }
    }
    return out;
  };
  for (const File& file : files) {
    const std::string header = "# " + file.word;
    const std::string plain = file.head + header + "\n" + file.block + file.tail;
    test::TempDir plainDir;
    copyCase(base.path, plainDir.path);
    test::writeFile(plainDir.path / file.name, plain);
    const auto [plainOut, plainFiles] = outcomeOf(plainDir.path, file.program, file.args);
    ASSERT_EQ(plainOut.substr(0, 2), "0\n") << plainOut;
    for (const Spelling& sp : spellings) {
      const std::string line = spell(sp.line, file.word);
      SCOPED_TRACE(file.label + ": \"" + shown(line) + "\"");
      test::TempDir dir;
      copyCase(base.path, dir.path);
      if (sp.how.empty()) {
        // In place of the header: the file reads as with the header.
        test::writeFile(dir.path / file.name, file.head + line + "\n" + file.block + file.tail);
        auto [out, written] = outcomeOf(dir.path, file.program, file.args);
        EXPECT_EQ(out, plainOut);
        written.erase(file.name);
        test::Files expected = plainFiles;
        expected.erase(file.name);
        EXPECT_TRUE(written == expected);
        continue;
      }
      // Between blocks, after the file.
      const std::string text = plain + line + "\n" + file.block;
      test::writeFile(dir.path / file.name, text);
      const test::RunResult r = test::runProgram(file.program, file.args, dir.path);
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_EQ(warningsOf(r.out), std::vector<std::string>{"WARNING - line " + lineAfter(plain, 1) + " of " +
                                                            (file.name == "plots.ctl" ? "" : "./") + file.name + ": " +
                                                            shown(line) + " is no " + file.blockWord +
                                                            " of the file (" + file.blockWord + " " + header +
                                                            " is written " + sp.how + "), skipped."})
          << r.out;
      // Where a block's closing line belongs: a line starting with "#"
      // closes the block; another one stands in it, and the block runs on.
      if (file.open.empty()) continue;
      const std::string closing = plain + file.open + line + "\n" + file.block;
      test::writeFile(dir.path / file.name, closing);
      const test::RunResult c = test::runProgram(file.program, file.args, dir.path);
      const std::string warning =
          "WARNING - line " +
          lineAfter(plain, static_cast<int>(std::count(file.open.begin(), file.open.end(), '\n')) + 1) + " of " +
          (file.name == "plots.ctl" ? "" : "./") + file.name + ": " + shown(line) +
          (line[0] == '#' ? " closes " : " stands in ") + file.blockWord + " " +
          file.open.substr(0, file.open.find('\n')) + " of line " + lineAfter(plain, 1) +
          (line[0] == '#' ? "" : " before its closing line \"#\"") + " and is not read as a header.";
      if (line[0] == '#') {
        EXPECT_EQ(c.status, 0) << c.out;
        EXPECT_EQ(warningsOf(c.out), std::vector<std::string>{warning}) << c.out;
      } else {
        // The lines of the block that follow are read in the open one.
        const std::vector<std::string> w = warningsOf(c.out);
        EXPECT_TRUE(!w.empty() && w[0] == warning) << c.out;
      }
    }
  }
}

// A file read to its last value holds nothing after it but blanks, tabs and
// line ends: a region more, values or a line of text after the grid's last
// region, values or a stray byte (a form feed, ^Z, a NUL, a no-break space,
// glued to the last value or on a line of its own) after a grid's, a
// solution's or a distribution file's last value, a byte after a binary
// solution's last record stop every program that reads the file with an error
// naming the file and the line of the data (the byte count of a binary file).
// Such a byte glued to a value inside the file, and a value too long, are
// named with the error.
TEST(TextInput, DataAfterTheEndOfAFileIsAnErrorNamingTheFileAndLine) {
  test::TempDir base, binaryBase;
  writeTextCase(base.path);
  test::writeBoxEveryInputCase(binaryBase.path, {{"CFL", "2.5"}, {"SOLUTION", "1"}});
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", binaryBase.path).status, 0);
  const std::string grid = test::readFile(base.path / "box.rgra");
  const std::string solution = test::readFile(base.path / "box.rsoa_000000");
  const std::string far = test::readFile(base.path / "far.dat");
  const std::string binary = test::readFile(binaryBase.path / "box.rsob_000000");
  ASSERT_EQ(grid.back(), '\n');
  // The records of region 2 (its cell counts and its coordinates) as region 3.
  const std::vector<std::string> gridLines = test::linesOf(grid);
  ASSERT_EQ(gridLines.size(), 5u);
  const std::string region3 = " 3" + gridLines[3].substr(gridLines[3].find_first_not_of(' ') + 1) + "\n" + gridLines[4] + "\n";
  auto next = [](const std::string& text) { return std::to_string(std::count(text.begin(), text.end(), '\n') + 1); };
  const std::string after = ": data after the last value of the file";
  const std::vector<std::string> gridReaders = {"vnsolv box 0", "vnprep box 1", "vnsplit box 3 1 1",
                                                "vnpost box 2 2 1 0 plots.ctl"};
  const std::vector<std::string> solutionReaders = {"vnsolv box 0", "vnpost box 2 2 1 0 plots.ctl"};
  struct Case {
    std::string label;
    const test::TempDir* base;
    std::string file, text;
    std::vector<std::string> runs;
    std::string error;  // empty: status 0
  };
  std::vector<Case> cases = {
      {"grid, a region more", &base, "box.rgra", grid + region3, gridReaders,
       "File: ./box.rgra, line " + next(grid) + after},
      {"grid, values", &base, "box.rgra", grid + "\n 0.5 0.5\n", gridReaders,
       "File: ./box.rgra, line " + std::to_string(std::stoi(next(grid)) + 1) + after},
      {"grid, a line of text", &base, "box.rgra", grid + "end of the grid\n", gridReaders,
       "File: ./box.rgra, line " + next(grid) + after},
      {"grid, a value on the last line", &base, "box.rgra", grid.substr(0, grid.size() - 1) + " 0.5\n", gridReaders,
       "File: ./box.rgra, line " + std::to_string(gridLines.size()) + after},
      {"grid, blank lines, blanks and tabs", &base, "box.rgra", grid + "\n  \t\n\n", gridReaders, ""},
      {"solution, a value", &base, "box.rsoa_000000", solution + "0.5\n", solutionReaders,
       "File: ./box.rsoa_000000, line " + next(solution) + after},
      {"solution, blank line", &base, "box.rsoa_000000", solution + "\n", solutionReaders, ""},
      {"distribution file, a value more", &base, "far.dat", far + "288.15\n", {"vnsolv box 0"},
       "File: far.dat, line " + next(far) + after},
      {"distribution file, blank line", &base, "far.dat", far + "   \n", {"vnsolv box 0"}, ""},
      {"binary solution, a byte", &binaryBase, "box.rsob_000000", binary + "\n", solutionReaders,
       "File: ./box.rsob_000000: 1 bytes after the last record"},
  };
  // A stray byte glued to the last value of a file is data after it, as on a
  // line of its own (a NUL in a line-read file is named as such); glued to a
  // value inside the file, or a value too long, the value is named.
  struct Glued {
    std::string bytes, shown;
  };
  const Glued glued[] = {{"\f", "<form feed>"}, {"\x1A", "<0x1A>"}, {std::string(1, '\0'), "<NUL>"},
                         {"\xC2\xA0", "<no-break space>"}};
  const std::string firstValue = grid.substr(0, grid.find('\n'));
  const std::string gridRest = grid.substr(grid.find('\n'));
  for (const Glued& b : glued) {
    cases.push_back({"grid, " + b.shown + " after its last value", &base, "box.rgra",
                     grid.substr(0, grid.size() - 1) + b.bytes + "\n", gridReaders,
                     "File: ./box.rgra, line " + std::to_string(gridLines.size()) + after});
    cases.push_back({"grid, " + b.shown + " on a line of its own", &base, "box.rgra", grid + b.bytes + "\n",
                     gridReaders, "File: ./box.rgra, line " + next(grid) + after});
    cases.push_back({"solution, " + b.shown + " after its last value", &base, "box.rsoa_000000",
                     solution.substr(0, solution.size() - 1) + b.bytes + "\n", solutionReaders,
                     "File: ./box.rsoa_000000, line " + lineCount(solution) + after});
    cases.push_back({"distribution file, " + b.shown + " after its last value", &base, "far.dat",
                     far.substr(0, far.size() - 1) + b.bytes, {"vnsolv box 0"},
                     "File: far.dat, line " + lineCount(far) +
                         (b.bytes[0] == '\0' ? ": holds a NUL byte (not a text file)" : after)});
    cases.push_back({"grid, " + b.shown + " after its first value", &base, "box.rgra",
                     firstValue + b.bytes + gridRest, gridReaders,
                     "File: ./box.rgra, line 1: \"" + firstValue.substr(firstValue.find_first_not_of(' ')) + b.shown +
                         "\" is no number"});
  }
  cases.push_back({"grid, a value of 5000 digits", &base, "box.rgra", std::string(5000, '1') + gridRest, gridReaders,
                   "File: ./box.rgra, line 1: a value longer than 4096 characters"});
  for (const Case& c : cases) {
    for (const std::string& run : c.runs) {
      SCOPED_TRACE(c.label + ": " + run);
      test::TempDir dir;
      copyCase(c.base->path, dir.path);
      test::writeFile(dir.path / c.file, c.text);
      const std::size_t blank = run.find(' ');
      const test::RunResult r = test::runProgram(run.substr(0, blank), run.substr(blank + 1), dir.path);
      if (c.error.empty()) {
        EXPECT_EQ(r.status, 0) << r.out;
      } else {
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(errorLineOf(r.out), "ERROR (proc. 00000) - cannot read from file. " + c.error);
      }
    }
  }
}

// The error line of a console output.
std::string errorLineOf(const std::string& out) {
  for (const std::string& line : test::linesOf(out))
    if (line.rfind("ERROR", 0) == 0) return line;
  return "(no error line)";
}

std::string lineCount(const std::string& text) { return std::to_string(std::count(text.begin(), text.end(), '\n')); }

// Every error of a text reader names the file, and where the reader knows
// them the block or section, the key and the line, after the message of its
// code: a table of broken inputs of every text file of a case.
TEST(TextInput, ErrorsNameTheFileBlockKeyAndLine) {
  test::TempDir base;
  writeTextCase(base.path);
  ASSERT_EQ(test::runProgram("vnprep", "box 1", base.path).status, 0);
  const std::string rin = test::readFile(base.path / "box.rin");
  const std::string rbc = test::readFile(base.path / "box.rbc");
  const std::string ctl = test::readFile(base.path / "plots.ctl");
  const std::string rtp = test::readFile(base.path / "box.rtp");
  const std::string grid = test::readFile(base.path / "box.rgra");
  const std::string solution = test::readFile(base.path / "box.rsoa_000000");
  // Number of the line n lines after the end of a text.
  auto at = [](const std::string& text, int n) {
    return std::to_string(std::count(text.begin(), text.end(), '\n') + n);
  };
  const std::string farfield = "MACH 0.5\nATTACK 0\nSLIP 0\nPRESS 1e5\nTEMP 288.15\nEXTERNAL 0\n#\n";
  const std::string cut = solution.substr(0, solution.size() / 2);
  std::string badGrid = grid;
  const std::size_t line3 = badGrid.find('\n', badGrid.find('\n') + 1) + 1;
  badGrid.replace(badGrid.find_first_not_of(' ', line3), 1, "x");
  std::string badType = rtp;
  const std::size_t firstPatch = badType.find("\n 80  1 ") + 1;
  ASSERT_EQ(std::count(badType.begin(), badType.begin() + static_cast<long>(firstPatch), '\n'), 5);  // line 6
  badType.replace(firstPatch, 7, "  5  1 ");
  struct Case {
    std::string label, file, text, program, args, error;
  };
  const std::vector<Case> cases = {
      {"key without a number", "box.rin", rin + "# NUMERICS\nCFL abc\n#\n", "vnsolv", "box 0",
       "cannot read from file. File: ./box.rin, line " + at(rin, 2) + ", section # NUMERICS, key CFL"},
      {"section without its closing line", "box.rin", rin + "# NUMERICS\nCFL 2\n", "vnsolv", "box 0",
       "cannot read from file. File: ./box.rin, line " + at(rin, 2) +
           ", section # NUMERICS: the file ends before the closing line \"#\""},
      {"value out of range", "box.rin", rin + "# TIMESTEP\nMAXITER 1e12\n#\n", "vnprep", "box 1",
       "quantity out of range: MAXITER. File: ./box.rin, section # TIMESTEP of line " + at(rin, 1)},
      {"initial flow without its density", "box.rin", rin + "# INITFLOW\nVELX 1\nVELY 0\nVELZ 0\nPRESS 1e5\n#\n",
       "vnprep", "box 1",
       "value(s) undefined. Section INITFLOW. File: ./box.rin, section # INITFLOW of line " + at(rin, 1) +
           ", key DENS"},
      {"boundary block without a value", "box.rbc", rbc + "# BC_FARF\nREGION 2 2\nMACH 0.5\nEXTERNAL 0\n#\n",
       "vnsolv", "box 0", "boundary value(s) missing. File: ./box.rbc, block # BC_FARF of line " + at(rbc, 1) +
           ", key ATTACK"},
      {"patch in two boundary blocks", "box.rbc", rbc + "# BC_FARF\nREGION 2 2\nPATCH 3 3\n" + farfield, "vnsolv",
       "box 0",
       "boundary conditions already defined for this patch. Farfield boundary. File: ./box.rbc, block # BC_FARF of "
       "line " + at(rbc, 1) + ", region 2, patch 3"},
      {"distribution of other sizes", "far.dat", "3 4\n1\n", "vnsolv", "box 0",
       "patch dimension does not match distribution. File: far.dat, line 1: 3 x 4 faces, the patch has 4 x 4"},
      {"unknown patch type", "box.rtp", badType, "vnsplit", "box 3 1 1",
       "unknown type of boundary condition. Boundary code     5 ???. File: ./box.rtp, line 6, region 1, patch 1"},
      {"topology that ends early", "box.rtp", rtp.substr(0, rtp.find("\n  2\n") + 1), "vnpost",
       "box 2 2 1 0 plots.ctl",
       "cannot read from file. File: ./box.rtp: the file ends after line " + lineCount(rtp.substr(0, rtp.find("\n  2\n") + 1))},
      {"grid value that is no number", "box.rgra", badGrid, "vnsolv", "box 0",
       "cannot read from file. File: ./box.rgra, line 3: \"x1.9932856514301843E-02\" is no number"},
      {"solution that ends early", "box.rsoa_000000", cut, "vnpost", "box 2 2 1 0 plots.ctl",
       "cannot read from file. File: ./box.rsoa_000000: the file ends after line " +
           std::to_string(std::count(cut.begin(), cut.end(), '\n') + (cut.back() == '\n' ? 0 : 1))},
      {"control block without a key", "plots.ctl", ctl + "# LINE\nREGION 1 1\nDIRECT 1\nINDEX1 2\nCPCOEF 1\n#\n",
       "vnpost", "box 2 2 1 0 plots.ctl",
       "value(s) undefined. File: plots.ctl, block # LINE of line " + at(ctl, 1) + ", key INDEX2"},
      {"control file without blocks", "plots.ctl", "VOLUME\n", "vnpost", "box 2 2 1 0 plots.ctl",
       "value(s) undefined. File: plots.ctl: no block # VOLUME, # SURFACE, # LINE or # COORDLINE"},
      {"control header that closes the block before it", "plots.ctl", "# VOLUME\nREGION 1 1\n# VOLUME\n#\n", "vnpost",
       "box 2 2 1 0 plots.ctl",
       "value(s) undefined. File: plots.ctl, line 3, block # VOLUME: # VOLUME closes # VOLUME of line 1 and is not "
       "read as a header"},
      {"control line outside the nodes", "plots.ctl", "# LINE\nREGION 1 1\nDIRECT 1\nINDEX1 9\nINDEX2 2\nCPCOEF 1\n#\n",
       "vnpost", "box 2 2 1 0 plots.ctl",
       "line located outside the flow domain. Region     1, index1=      9, index2=      2. File: plots.ctl, block "
       "# LINE of line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    for (const auto& [name, text] : test::filesOf(base.path)) test::writeFile(dir.path / name, text);
    test::writeFile(dir.path / c.file, c.text);
    const test::RunResult r = test::runProgram(c.program, c.args, dir.path);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(errorLineOf(r.out), "ERROR (proc. 00000) - " + c.error);
  }
}

// Grid sequencing from a coarse level reads the solution of that level: a
// solution of another level is an error of the solution file, which names
// the file and the cells the topology gives that level.
TEST(TextInput, SolutionOfAnotherLevelNamesTheSolutionFile) {
  test::TempDir dir;
  test::BoxOptions o;
  o.grid = test::distortedBox(8, 4, 4, 4711u);
  o.levels = 2;
  test::writeBoxCase(dir.path, test::kCentralNumerics, o);
  test::editInput(dir.path / "box.rin", {{"START", "2"}, {"CYCLE", "1"}});
  const test::RunResult r = test::runProgram("vnsolv", "box 0", dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errorLineOf(r.out),
            "ERROR (proc. 00000) - grid dimensions not the same as in topology file. Region     1, ipc=      8, "
            "jpc=      4, kpc=      4. File: ./box.rsoa_000000, grid level 2 of the topology: 4 x 2 x 2 cells.");
}

}  // namespace
}  // namespace vorn
