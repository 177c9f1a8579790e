/*
 * Feeds short texts through the section readers and checks the values, defaults and error stops
 * that come out. A text becomes a stream wrapped as an input file, a section reader consumes it up
 * to the line that closes the block, and the outputs are compared with a table of cases. Reading
 * moves the stream forward, so a second pass over the same text needs a new stream. Bad input ends
 * in error code 22, which the tests catch as a thrown stop, except for one that lets a child
 * process really end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "RunInChild.h"
#include "TestUtil.h"
#include "readInputUtil.h"

namespace vorn {
namespace {

using test::stopOf;
using namespace std::string_literals;

// A text read as the input file "case.rin".
struct TextInput {
  // `in` only borrows the raw pointer that `file` owns, so the reader must be done with `in`
  // before this object goes out of scope.
  explicit TextInput(const std::string& text) : file(test::textStream(text)) {
    in.f = file.get();
    in.name = "case.rin";
  }
  test::FilePtr file;
  InputFile in;
};

// The three regions set the upper bound that the REGION tests clip against, and the last region
// that an empty block defaults to.
class LineReaders : public ::testing::Test {
 protected:
  // While this member lives, an error stop arrives as an exception that `stopOf` can catch instead
  // of ending the test program.
  test::ErrorStopThrows throws_;
  void SetUp() override {
    g = test::topologyCase({{}, {}, {}});  // three regions
  }
  Global g;
};

struct KeyResult {
  int found = 0;
  double value = 0.0;
};

// Reads `body` as a block with the single key CFL. A key that is not found leaves found 0 and the
// value at its initial 0.0, so check `found` before trusting the value. An error stop passes
// through to the caller's `stopOf`.
KeyResult readCflValues(const Global& g, const std::string& body) {
  constexpr std::string_view keys[] = {"CFL"};
  double v[1] = {};
  int found[1] = {};
  TextInput f(body);
  readSectionValues(g, f.in, 1, keys, v, found);
  return {found[0], v[0]};
}

TEST(FreeFormat, NumbersOfTheRequiredKind) {
  struct Case {
    std::string_view item;
    std::optional<double> real;
    std::optional<int> integer;
  };
  // An empty optional means the item is refused as that kind. D works as an exponent letter like
  // E, so 2.5D2 is 250. 1e400 overflows a double and is refused, not turned into infinity.
  // 2147483648 is one above the largest int, so it is a real but no integer, while -2147483648
  // just fits; it is written as -2147483647 - 1 to stay within int arithmetic.
  const Case cases[] = {
      {"25", 25.0, 25},         {"-3", -3.0, -3},          {"+7", 7.0, 7},
      {"2.5", 2.5, {}},         {".5", 0.5, {}},           {"5.", 5.0, {}},
      {"25E-1", 2.5, {}},       {"25e-1", 2.5, {}},        {"2.5D2", 250.0, {}},
      {"2.5d+2", 250.0, {}},    {"1e400", {}, {}},         {"abc", {}, {}},
      {"1.0.0", {}, {}},        {"1e", {}, {}},            {"e5", {}, {}},
      {"2.5x", {}, {}},         {"-", {}, {}},             {"2147483648", 2147483648.0, {}},
      {"-2147483648", -2147483648.0, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseReal(c.item), c.real) << c.item;
    EXPECT_EQ(parseInt(c.item), c.integer) << c.item;
  }
}

// A key counts only from column 1, in the same case and followed by a blank. Lines that fail this
// are skipped without an error, and text after the first item is ignored.
TEST_F(LineReaders, KeyLinesMatchExactlyAndReadTheFirstItem) {
  struct Case {
    std::string line;
    int found;
  };
  const Case cases[] = {
      {"CFL 2.5", 1},         {"CFL 2.5   CFL number", 1}, {"CFL 2.5, x", 1}, {"CFL 25E-1", 1},
      {"CFL    2.5", 1},      {"CFL 2.5\t! tab comment", 1},
      {"CFL=2.5", 0},         {"cfl 2.5", 0},              {" CFL 2.5", 0},  {"CFL\t2.5", 0},
      {"CFLX 2.5", 0},
  };
  for (const Case& c : cases) {
    KeyResult r = readCflValues(g, c.line + "\n#\n");
    EXPECT_EQ(r.found, c.found) << c.line;
    if (c.found) {
      EXPECT_EQ(r.value, 2.5) << c.line;
    }
  }
}

TEST_F(LineReaders, KeyWithoutANumberStops) {
  // Here the key does match, so the missing number is an error rather than a skipped line. An item
  // is parsed whole: 2.5.1 is not read as 2.5.
  for (std::string line : {"CFL", "CFL      ", "CFL abc", "CFL 2.5.1"}) {
    test::Stop s = stopOf([&] { readCflValues(g, line + "\n#\n"); });
    EXPECT_EQ(s.code, 22) << line;
    EXPECT_EQ(s.text, "cannot read from file. File: case.rin, line 1, key CFL") << line;
  }
}

// The first text holds a complete value and still stops, because a block is valid only once its
// closing line has been seen.
TEST_F(LineReaders, EndOfFileBeforeTheClosingLineStops) {
  EXPECT_EQ(stopOf([&] { readCflValues(g, "CFL 2.5\n"); }).code, 22);
  EXPECT_EQ(stopOf([&] { readCflValues(g, ""); }).code, 22);
}

// The outputs start with values unlike the defaults, so the test shows which ones the reader
// resets itself: the found flags, both ranges, distrib and the name, but not `v`.
TEST_F(LineReaders, EmptyBlockGivesTheDefaults) {
  constexpr std::string_view keys[] = {"CFL", "K2"};
  double v[2] = {7.0, 8.0};
  int found[2] = {1, 1};
  int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 5;
  std::string name = "old";
  TextInput f("#\n");
  readSectionPatchValues(g, f.in, 2, keys, v, r1, r2, p1, p2, distrib, name, found);
  EXPECT_EQ(found[0] + found[1], 0);
  EXPECT_EQ(v[0], 7.0);  // values of keys not found stay untouched
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(r2, 3);
  EXPECT_EQ(p1, 1);
  // 999999 is the open upper end of the patch range; the reader does not clip it to a real patch
  // count.
  EXPECT_EQ(p2, 999999);
  EXPECT_EQ(distrib, 0);
  EXPECT_EQ(name, "");
}

TEST_F(LineReaders, FirstKeyLineCountsInGlobalBlocksTheLastInRegionBlocks) {
  // The third line would stop with error 22 if it were parsed, as "CFL abc" does. Passing shows
  // that a global block does not look at the number once the key has been found.
  const std::string body = "CFL 1\nCFL 2\nCFL oops is ignored in global blocks\n#\n";
  EXPECT_EQ(readCflValues(g, body).value, 1.0);

  constexpr std::string_view keys[] = {"CFL"};
  double v[1] = {};
  int found[1] = {};
  int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
  std::string name;
  TextInput f1("CFL 1\nCFL 2\n#\n");
  readSectionRegionValues(g, f1.in, 1, keys, v, r1, r2, found);
  EXPECT_EQ(v[0], 2.0);
  TextInput f2("CFL 1\nCFL 2\n#\n");
  readSectionPatchValues(g, f2.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found);
  EXPECT_EQ(v[0], 2.0);
}

TEST_F(LineReaders, RegionLinesAreClipped) {
  struct Case {
    std::string line;
    int first, last;
  };
  // A last region below 1 stands for the last one there is, so 0 0 and -5 -1 both give 1 to 3. A
  // last region below the first is raised to it (2 1 gives 2 to 2), one above the count is cut (99
  // becomes 3), and a later REGION line replaces an earlier one.
  const Case cases[] = {
      {"REGION 0 0", 1, 3}, {"REGION 2 1", 2, 2},  {"REGION 2 99", 2, 3},  {"REGION -5 -1", 1, 3},
      {"REGION 3 3", 3, 3}, {"REGION 1,2", 1, 2},  {"REGION 1 2\nREGION 3 3", 3, 3},
  };
  constexpr std::string_view keys[] = {"CFL"};
  for (const Case& c : cases) {
    double v[1] = {};
    int found[1] = {};
    int r1 = 0, r2 = 0;
    TextInput f(c.line + "\n#\n");
    readSectionRegionValues(g, f.in, 1, keys, v, r1, r2, found);
    EXPECT_EQ(r1, c.first) << c.line;
    EXPECT_EQ(r2, c.last) << c.line;
  }
}

// An inverted range is how "no region" is expressed: a loop from r1 to r2 then runs zero times.
// Pulling 5 back to 3 would instead apply the block to a region that was not asked for.
TEST_F(LineReaders, RegionBeyondTheLastSelectsNone) {
  constexpr std::string_view keys[] = {"CFL"};
  double v[1] = {};
  int found[1] = {};
  int r1 = 0, r2 = 0;
  TextInput f("REGION 5 7\n#\n");
  readSectionRegionValues(g, f.in, 1, keys, v, r1, r2, found);
  EXPECT_LT(r2, r1);
}

TEST_F(LineReaders, UnreadableRegionPatchAndDistribLinesStop) {
  constexpr std::string_view keys[] = {"CFL"};
  // REGION and PATCH need two integers and DISTRIB one. 1.0 and 1.5 are refused although they are
  // valid reals.
  for (std::string line : {"REGION 3", "REGION 1.0 3", "PATCH 2", "PATCH a b", "DISTRIB", "DISTRIB 1.5",
                           "FILE"}) {
    double v[1] = {};
    int found[1] = {};
    int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
    std::string name;
    // "FILE" as the last line: the name line is missing.
    TextInput f(line + (line == "FILE" ? "\n" : "\n#\n"));
    EXPECT_EQ(stopOf([&] { readSectionPatchValues(g, f.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found); })
                  .code,
              22)
        << line;
  }
}

TEST_F(LineReaders, PatchDistribAndFileLines) {
  struct Case {
    std::string lines;
    int firstPatch, lastPatch, distrib;
    std::string name;
  };
  // A last patch below 1 leaves the range open, and one below the first is raised to it. DISTRIB
  // is reduced to 1 for positive values and 0 otherwise, so 5 gives 1 and -1 gives 0. FILE takes
  // the whole next line as the name, even if it starts with #, keeping leading blanks and dropping
  // trailing ones.
  const Case cases[] = {
      {"PATCH 0 0", 1, 999999, 0, ""},
      {"PATCH 4 2", 4, 4, 0, ""},
      {"PATCH 3 -1", 3, 999999, 0, ""},
      {"DISTRIB 5", 1, 999999, 1, ""},
      {"DISTRIB 0", 1, 999999, 0, ""},
      {"DISTRIB -1", 1, 999999, 0, ""},
      {"DISTRIB 1\nDISTRIB 0", 1, 999999, 0, ""},
      {"FILE\n  data/dist.txt   ", 1, 999999, 0, "  data/dist.txt"},
      {"FILE this text is ignored\n#not a closing line", 1, 999999, 0, "#not a closing line"},
  };
  constexpr std::string_view keys[] = {"CFL"};
  for (const Case& c : cases) {
    double v[1] = {};
    int found[1] = {};
    int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
    std::string name;
    TextInput f(c.lines + "\n#\n");
    readSectionPatchValues(g, f.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found);
    EXPECT_EQ(p1, c.firstPatch) << c.lines;
    EXPECT_EQ(p2, c.lastPatch) << c.lines;
    EXPECT_EQ(distrib, c.distrib) << c.lines;
    EXPECT_EQ(name, c.name) << c.lines;
  }
}

TEST_F(LineReaders, AHeaderAfterAKeyLineClosesTheBlock) {
  TextInput f("CFL 2\n# NUMERICS\nCFL 3\n#\n");
  constexpr std::string_view keys[] = {"CFL"};
  double v[1] = {};
  int found[1] = {};
  readSectionValues(g, f.in, 1, keys, v, found);
  EXPECT_EQ(v[0], 2.0);
  std::string next;
  // The header "# NUMERICS" has been consumed as the closing line, so the next read yields the
  // line after it. A caller that looks for headers will not meet this one again.
  ASSERT_EQ(readInputLine(f.in, next), LineStatus::Ok);
  // `readInputLine` pads its lines with blanks to the fixed width, hence the trim before
  // comparing.
  EXPECT_EQ(std::string(trimTrailingBlanks(next)), "CFL 3");
}

// The line reader of every text file: a line's end is LF, CR LF or a CR that
// ends the file, and a CR elsewhere belongs to the line; its length, its end
// not counted, may reach MAX_INPUT_LINE whatever its end; a byte order mark
// counts only at the start of the file; a NUL byte stops the reading. The
// 256-column reader takes the same lines, cut or padded.
TEST(LineReader, LineEndsLimitsMarksAndNulBytes) {
  const std::string full(static_cast<std::size_t>(MAX_INPUT_LINE), 'x');
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string label, text;
    std::vector<std::string> lines;  // the lines read before `last`
    LineStatus last;
  };
  // The literal "\xEF\xBB" "a\n" is split because a hex escape would otherwise swallow the letter
  // a as a further digit. The s suffix keeps the bytes after an embedded NUL, which a plain C
  // string would lose.
  const Case cases[] = {
      {"LF", "a b\n\nc\n", {"a b", "", "c"}, LineStatus::End},
      {"CR LF", "a b\r\n\r\nc\r\n", {"a b", "", "c"}, LineStatus::End},
      {"lone CR inside a line", "a\rb\r\nc\r\r\n", {"a\rb", "c\r"}, LineStatus::End},
      {"CR before the end of the file", "a\r\nb\r", {"a", "b"}, LineStatus::End},
      {"no end on the last line", "a\nb", {"a", "b"}, LineStatus::End},
      {"65536 characters, LF", full + "\nz\n", {full, "z"}, LineStatus::End},
      {"65536 characters, CR LF", full + "\r\nz\r\n", {full, "z"}, LineStatus::End},
      {"65536 characters, CR at the end of the file", full + "\r", {full}, LineStatus::End},
      {"65537 characters, LF", "a\n" + full + "x\n", {"a"}, LineStatus::TooLong},
      {"65537 characters, CR LF", full + "x\r\n", {}, LineStatus::TooLong},
      {"65536 characters and a lone CR", full + "\rx\n", {}, LineStatus::TooLong},
      {"65536 characters and two CRs", full + "\r\r\n", {}, LineStatus::TooLong},
      {"mark at the start", mark + "# A\n" + mark + "b\n", {"# A", mark + "b"}, LineStatus::End},
      {"start of a mark only", "\xEF\xBB" "a\n", {"\xEF\xBB" "a"}, LineStatus::End},
      {"mark alone", mark, {}, LineStatus::End},
      {"NUL byte", "a\nb\0c\nd\n"s, {"a"}, LineStatus::HoldsNul},
      {"UTF-16", "\xFF\xFE#\0 \0A\0\n\0"s, {}, LineStatus::HoldsNul},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Both readers must return the same lines and the same final status, so a line over the limit
    // is TooLong even for the reader that would cut it anyway.
    for (const bool cut : {false, true}) {
      test::FilePtr file = test::textStream(c.text);
      std::vector<std::string> lines;
      std::string line;
      LineStatus st;
      while ((st = cut ? readInputLine(file.get(), line) : readTextLine(file.get(), line)) == LineStatus::Ok)
        lines.push_back(line);
      EXPECT_EQ(st, c.last) << "cut " << cut;
      std::vector<std::string> expected = c.lines;
      if (cut)
        for (std::string& l : expected) l.resize(INPUT_LINE_LENGTH, ' ');
      // Comparing inside EXPECT_TRUE keeps a failure from printing lines of 65536 characters.
      EXPECT_TRUE(lines == expected) << "cut " << cut;
    }
  }
}

TEST(LineReader, KeyLinesAndHeadersThatWarnWhenSkipped) {
  struct Case {
    std::string_view line;
    bool key, header;
  };
  // A key line has a word of letters, digits and underscores in column 1, not starting with a
  // digit, then a blank and a number; a tab does not separate them. A header is # in column 1,
  // optional blanks or tabs, then a capitalised word of at least two characters: "# N" is too
  // short, and the hyphen spoils "# NUMERICS-2".
  const Case cases[] = {
      {"CYCEL 2", true, false},        {"A_1 2.5  comment", true, false}, {"cfl 6.0", true, false},
      {"CYCEL", false, false},         {"CYCEL x", false, false},         {" CYCEL 2", false, false},
      {"MAXITER\t6", false, false},    {"CY-CEL 2", false, false},        {"2X 3", false, false},
      {"Free text 2", false, false},   {"# NUMERICS", false, true},       {"#NUMERICS", false, true},
      {"# BC_FARF  ", false, true},    {"# A1 text", false, true},        {"# numerics", false, false},
      {"# Numerics", false, false},    {"# N", false, false},             {"#", false, false},
      {" # NUMERICS", false, false},   {"#--- NUMERICS", false, false},   {"# NUMERICS-2", false, false},
      {"#\tNUMERICS", false, true},     {"# NUMERICS\t", false, true},     {"#\t numerics", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looksLikeKeyLine(c.line), c.key) << c.line;
    EXPECT_EQ(looksLikeHeader(c.line), c.header) << c.line;
  }
}

TEST_F(LineReaders, LinesAreCutAfterColumn256) {
  // A value starting beyond column 256 is lost, so the key has no number.
  std::string line = "CFL" + std::string(253, ' ') + "7";
  // 3 letters and 253 blanks fill columns 1 to 256, which puts the 7 in column 257.
  EXPECT_EQ(stopOf([&] { readCflValues(g, line + "\n#\n"); }).code, 22);
  // One blank fewer puts the 7 in column 256, the last one kept.
  line = "CFL" + std::string(252, ' ') + "7";
  EXPECT_EQ(readCflValues(g, line + "\n#\n").value, 7.0);
}

struct TableResult {
  int nRows = 0, tableRead = 0;
  RealArray table;
};

// Reads a block whose NUMBER line announces rows of four columns. `tableRead` tells whether a
// table was stored.
TableResult readNumberTable(const Global& g, const std::string& body) {
  TableResult r;
  TextInput f(body);
  readSectionTable(g, f.in, "NUMBER", 4, r.nRows, r.table, r.tableRead);
  return r;
}

TEST_F(LineReaders, TableRowsMayContinueOverLines) {
  // Row 1 is complete after four items, so the rest of its line is dropped. Row 2 has three items
  // on its line and takes the 8 from the next; a new row starts on a new line.
  TableResult r = readNumberTable(g, "NUMBER 2\n1 2 3 4 rest ignored\n5 6 7\n8\n#\n");
  ASSERT_EQ(r.tableRead, 1);
  EXPECT_EQ(r.nRows, 2);
  EXPECT_EQ(r.table.hi1(), 2);
  EXPECT_EQ(r.table(1, 4), 4.0);
  EXPECT_EQ(r.table(2, 3), 7.0);
  EXPECT_EQ(r.table(2, 4), 8.0);
}

// A count that the rest of the file cannot hold is a short file: error 22
// before the table is allocated (under a memory limit that the table of the
// first count would exceed).
TEST_F(LineReaders, TableCountBeyondTheFileStopsBeforeAllocating) {
  // The first count asks for 400 million numbers, more than 1 GiB even at 4 bytes each. The second
  // is short by a single row, so the check must also catch a near miss.
  for (const char* body : {"NUMBER 100000000\n1 2 3 4\n#\n", "NUMBER 3\n1 2 3 4\n5 6 7 8\n"}) {
    // The memory limit and a real error stop affect the whole process, so they are confined to a
    // child. Throwing is switched off there to let the stop end the child with its exit status.
    const test::RunResult r = test::runInChild([&] {
      test::limitMemory(1LL << 30);
      setErrorStopThrows(false);
      readNumberTable(g, body);
    });
    EXPECT_EQ(r.status, EXIT_ERROR_STOP) << body;
    EXPECT_EQ(test::keepsTextAndNamesFile(r.out, "\nERROR (proc. 00000) - cannot read from file.", "case.rin"), "")
        << body;
  }
}

TEST_F(LineReaders, TableCountLines) {
  // A count of 0 reads no table, and the row that follows is passed over like other unknown lines.
  TableResult zero = readNumberTable(g, "NUMBER 0\n1 2 3 4\n#\n");
  EXPECT_EQ(zero.tableRead, 0);

  // The zero count does not use up the key: a later NUMBER line still brings a table.
  TableResult later = readNumberTable(g, "NUMBER 0\nNUMBER 1\n1 2 3 4\n#\n");
  EXPECT_EQ(later.tableRead, 1);
  EXPECT_EQ(later.nRows, 1);

  // Unlike the value keys, where CFLX does not match CFL, the count may follow NUMBER without a
  // blank.
  TableResult noBlank = readNumberTable(g, "NUMBER2\n1 2 3 4\n5 6 7 8\n#\n");
  EXPECT_EQ(noBlank.nRows, 2);
  EXPECT_EQ(noBlank.table(2, 1), 5.0);

  // A second table replaces the first in size as well as content, so no row of the old one
  // remains.
  TableResult replaced = readNumberTable(g, "NUMBER 2\n1 2 3 4\n5 6 7 8\nNUMBER 1\n9 9 9 9\n#\n");
  EXPECT_EQ(replaced.table.hi1(), 1);
  EXPECT_EQ(replaced.table(1, 1), 9.0);
}

// Inside a table, # does not close the block: with one of two rows still due, the line is an
// error. A count that is not a number stops with the same code.
TEST_F(LineReaders, TableRowStartingWithHashStops) {
  EXPECT_EQ(stopOf([&] { readNumberTable(g, "NUMBER 2\n1 2 3 4\n#\n"); }).code, 22);
  EXPECT_EQ(stopOf([&] { readNumberTable(g, "NUMBER x\n#\n"); }).code, 22);
}

}  // namespace
}  // namespace vorn
