#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "DataFile.h"
#include "Global.h"
#include "ModError.h"
#include "PartialFile.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

class DataFileTest : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;

  Global g;
  TempDir dir;
  std::string path(const char* name) const { return (dir.path / name).string(); }
};


std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff);
  return s;
}
std::string le64(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, 8);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xff);
  return s;
}
// A binary record holding the given bytes, with leading and trailing lengths.
std::string record(const std::string& body, std::int32_t head, std::int32_t tail) { return le32(head) + body + le32(tail); }
std::string record(const std::string& body) {
  return record(body, static_cast<std::int32_t>(body.size()), static_cast<std::int32_t>(body.size()));
}

TEST_F(DataFileTest, SectionsRoundTripBitIdenticalInBothForms) {
  const double awkward[] = {0.1,
                            -0.0,
                            1.0 / 3.0,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::min(),
                            6.02214076e23,
                            -1.2345678901234567e-300,
                            std::nextafter(1.0, 2.0),
                            123456789.0,
                            2.5,
                            -7.0};
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    SCOPED_TRACE(format);
    RealArray reals;
    reals.allocate(1, 3, -1, 2);  // 3 rows x 4 columns, columns -1..2
    for (int n = 0; n < 12; ++n) reals.data()[n] = awkward[n];
    IntArray ints;
    ints.allocate(1, 2, 1, 3);
    const int intValues[6] = {-7, 0, 3, 2147483647, 42, std::numeric_limits<int>::min()};
    std::memcpy(ints.data(), intValues, sizeof intValues);
    RealArray vec;
    vec.allocate(0, 4);
    for (int n = 0; n < 5; ++n) vec(n) = std::ldexp(1.0 + n / 7.0, 3 * n - 5);

    DataFile f;
    openDataFile(g, f, path("a.dat"), DataFileMode::Write);
    writeDataFile(g, f, format, 1, 3, 1, 4, dataBlock(std::as_const(reals)));
    writeDataFile(g, f, format, 1, 2, 2, 3, dataBlock(std::as_const(ints)));  // columns 2..3 only
    writeDataFile(g, f, format, 2, 4, dataVector(std::as_const(vec), 0, 5));  // elements 1..3
    writeDataFile(g, f, format, 1, 0, 1, 3, dataBlock(std::as_const(ints)));  // empty section
    writeDataFile(g, f, format, 3, 3, 1, 4, dataBlock(std::as_const(reals)));
    closeDataFile(g, f);

    RealArray reals2;
    reals2.allocate(1, 3, -1, 2);
    reals2.fill(99.0);
    IntArray ints2;
    ints2.allocate(1, 2, 1, 3);
    ints2.fill(-1);
    RealArray vec2;
    vec2.allocate(0, 4);
    vec2.fill(99.0);
    openDataFile(g, f, path("a.dat"), DataFileMode::Read);
    readDataFile(g, f, format, 1, 3, 1, 4, dataBlock(reals2));
    readDataFile(g, f, format, 1, 2, 2, 3, dataBlock(ints2));
    readDataFile(g, f, format, 2, 4, dataVector(vec2, 0, 5));
    readDataFile(g, f, format, 1, 0, 1, 3, dataBlock(ints2));
    double last[4];
    readDataFile(g, f, format, 1, 1, 1, 4, columnMajorBlock(last, 1, 4));
    for (int n = 0; n < 12; ++n) EXPECT_TRUE(test::sameBits(reals2.data()[n], awkward[n])) << n;
    for (int c = 1; c <= 3; ++c)
      for (int r = 1; r <= 2; ++r) EXPECT_EQ(ints2(r, c), c == 1 ? -1 : ints(r, c)) << r << c;
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(test::sameBits(vec2(n), (n >= 1 && n <= 3) ? vec(n) : 99.0)) << n;
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(test::sameBits(last[c - 1], reals(3, c - 2)));
    // Nothing is left: one more record is a read error.
    EXPECT_EQ(test::stopOf([&] { readDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(last, 1, 1)); }).code,
              ERR_CANNOT_READ_FILE);
  }
}

TEST_F(DataFileTest, RandomRealsReadBackBitIdenticalFromText) {
  std::mt19937_64 rng(12345);
  RealArray a;
  a.allocate(1, 1, 1, 20000);
  for (long long n = 1; n <= 20000; ++n) {
    double d;
    do {
      std::uint64_t u = rng();
      std::memcpy(&d, &u, 8);
    } while (!std::isfinite(d));
    a(1, n) = d;
  }
  DataFile f;
  openDataFile(g, f, path("r.txt"), DataFileMode::Write);
  writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 20000, dataBlock(std::as_const(a)));
  closeDataFile(g, f);
  RealArray b;
  b.allocate(1, 1, 1, 20000);
  openDataFile(g, f, path("r.txt"), DataFileMode::Read);
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 20000, dataBlock(b));
  for (long long n = 1; n <= 20000; ++n) ASSERT_TRUE(test::sameBits(a(1, n), b(1, n))) << n;
}

TEST_F(DataFileTest, CoordinateBlockIsOneRecordComponentByComponent) {
  RealArray xyz;
  xyz.allocate(1, 3, 1, 2);  // two nodes
  const double v[6] = {1, 2, 3, 4, 5, 6};  // node 1 (1,2,3), node 2 (4,5,6)
  std::memcpy(xyz.data(), v, sizeof v);
  DataFile f;
  openDataFile(g, f, path("b.dat"), DataFileMode::Write);
  writeDataFile(g, f, DATA_FORMAT_BINARY, 1, 3, 1, 2, dataBlock(std::as_const(xyz)));
  closeDataFile(g, f);
  EXPECT_EQ(readFile(path("b.dat")), record(le64(1) + le64(4) + le64(2) + le64(5) + le64(3) + le64(6)));

  openDataFile(g, f, path("t.dat"), DataFileMode::Write);
  writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 3, 1, 2, dataBlock(std::as_const(xyz)));
  writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 0, 1, 2, dataBlock(std::as_const(xyz)));
  closeDataFile(g, f);
  const std::string text = readFile(path("t.dat"));
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.substr(text.size() - 1), "\n");
  double back[6];
  char* p = const_cast<char*>(text.c_str());
  for (double& d : back) d = std::strtod(p, &p);
  EXPECT_EQ(std::vector<double>(back, back + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(std::string(p), "\n\n");  // the empty section is an empty line
}

TEST_F(DataFileTest, TextRecordsSpreadOverLinesAndFollowedByTextReadTheSame) {
  writeFile(dir.path / "t.dat",
            "  1, 2\n\n 3\n+4 trailing words\n5.5 6.0D+01 +7 1E-3 rest\n-2.5e-1\n8 9\n10");
  int ints[4];
  double reals[3];
  double one;
  int two[1];
  DataFile f;
  openDataFile(g, f, path("t.dat"), DataFileMode::Read);
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 2, 1, 2, columnMajorBlock(ints, 2, 2));
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 3, columnMajorBlock(reals, 1, 3));
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, columnMajorBlock(&one, 1, 1));
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(two, 1, 1));
  int ten = 0;  // on a last line without its line end
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&ten, 1, 1));
  EXPECT_EQ(ten, 10);
  // Record order: row 1 (columns 1, 2), then row 2.
  EXPECT_EQ(ints[0], 1);  // (1,1)
  EXPECT_EQ(ints[2], 2);  // (1,2)
  EXPECT_EQ(ints[1], 3);  // (2,1)
  EXPECT_EQ(ints[3], 4);  // (2,2)
  EXPECT_EQ(reals[0], 5.5);
  EXPECT_EQ(reals[1], 60.0);
  EXPECT_EQ(reals[2], 7.0);
  EXPECT_EQ(one, -0.25);
  EXPECT_EQ(two[0], 8);  // the 9 on the same line is skipped
}

TEST_F(DataFileTest, MalformedRecordsAreReadErrors) {
  struct Case {
    const char* what;
    int format;
    std::string content;
    int values;  // reals asked for
  };
  const std::string two = le64(1.0) + le64(2.0);
  const Case cases[] = {
      {"binary record shorter than asked", DATA_FORMAT_BINARY, record(two), 3},
      {"trailing length differs", DATA_FORMAT_BINARY, record(two, 16, 24), 2},
      {"length beyond the end of the file", DATA_FORMAT_BINARY, record(two, 1 << 30, 16), 2},
      {"negative length", DATA_FORMAT_BINARY, record(two, -16, -16), 2},
      {"file ends inside the record", DATA_FORMAT_BINARY, record(two).substr(0, 20), 2},
      {"file ends inside the length", DATA_FORMAT_BINARY, std::string("\x10\x00", 2), 2},
      {"empty file", DATA_FORMAT_BINARY, "", 0},
      {"text ends before the last value", DATA_FORMAT_ASCII, "1.0 2.0\n", 3},
      {"text value is not a number", DATA_FORMAT_ASCII, "1.0 x 3.0\n", 3},
      {"text value with trailing garbage", DATA_FORMAT_ASCII, "1.0 2.0abc\n", 2},
      {"empty text file", DATA_FORMAT_ASCII, "", 0},
      // A value that is not a finite number is a damaged record.
      {"binary not-a-number", DATA_FORMAT_BINARY, record(le64(1.0) + le64(std::nan(""))), 2},
      {"binary infinity", DATA_FORMAT_BINARY, record(le64(-INFINITY) + le64(2.0)), 2},
      {"text not-a-number", DATA_FORMAT_ASCII, "1.0 nan\n", 2},
      {"text infinity", DATA_FORMAT_ASCII, "inf 2.0\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir.path / "m.dat", c.content);
    DataFile f;
    openDataFile(g, f, path("m.dat"), DataFileMode::Read);
    double v[3];
    auto [code, text] =
        test::stopOf([&] { readDataFile(g, f, c.format, 1, 1, 1, c.values, columnMajorBlock(v, 1, 3)); });
    EXPECT_EQ(code, ERR_CANNOT_READ_FILE);
    EXPECT_EQ(test::keepsTextAndNamesFile(text, "cannot read from file. File: " + path("m.dat"), "m.dat"), "");
  }
}

// A text value with an empty value before it (",,5", ", ,5") is a read error
// naming the line and the value, and a decimal comma after the last real
// of a record ("2,5", whose 2 alone would be read) one naming the value,
// wherever the read-ahead of the file ends (the comma the last character
// read ahead, or the first one read after); a comma between blanks (" ,5")
// separates two values.
TEST_F(DataFileTest, CommaBeforeOrAfterATextValueWhereverTheReadAheadEnds) {
  constexpr std::size_t kReadAhead = 1 << 16;
  const std::string comma = " is more than one number (the decimal mark is a point)";
  const struct {
    std::string tail;  // after "1" and blanks up to the comma's byte
    int values;        // read in one record
    std::string error;  // after the line; none when it reads
  } cases[] = {
      {",5 7\n", 3, ""},
      {",,5 7\n", 3, ": \",5\" is no number"},
      {", ,5 7\n", 3, ": \",5\" is no number"},
      {",5 7\n", 2, ": \"7,5\"" + comma},  // "1 ... 7,5 7": the 7 before the comma ends the record
  };
  for (std::size_t at : {kReadAhead - 2, kReadAhead - 1, kReadAhead, kReadAhead + 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("\"" + c.tail.substr(0, c.tail.size() - 1) + "\" at byte " + std::to_string(at) + ", " +
                   std::to_string(c.values) + " values");
      std::string text = "1" + std::string(at - 1, ' ') + c.tail;
      if (c.values == 2) text[at - 1] = '7';
      writeFile(dir.path / "c.dat", text);
      DataFile f;
      openDataFile(g, f, path("c.dat"), DataFileMode::Read);
      double v[3] = {};
      const test::Stop stop =
          test::stopOf([&] { readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, c.values, columnMajorBlock(v, 1, 3)); });
      if (c.error.empty()) {
        EXPECT_EQ(stop.code, 0) << stop.text;
        EXPECT_EQ(v[1], 5.0);
        EXPECT_EQ(v[2], 7.0);
      } else {
        EXPECT_EQ(stop, (test::Stop{ERR_CANNOT_READ_FILE, "cannot read from file. File: " + path("c.dat") +
                                                              ", line 1" + c.error}));
      }
    }
  }
}

// A file is read to its end: after its last record only blanks, tabs,
// commas and line ends (text) and no byte at all (binary) may follow. Data
// there (a record more, values, text, values on the line of the last one) is
// error 22 naming the file and, for text, the line of the data.
TEST_F(DataFileTest, NothingButSeparatorsFollowsTheLastRecord) {
  const double xyz[6] = {1, 2, 3, 4, 5, 6};
  const int counts[4] = {1, 1, 1, 1};
  // A grid-like file: a header real, four integers, two rows of three reals.
  auto writeRecords = [&](int format) {
    DataFile f;
    openDataFile(g, f, path("d.dat"), DataFileMode::Write);
    writeDataFile(g, f, format, 1, 1, 1, 1, columnMajorBlock(&xyz[0], 1, 1));
    writeDataFile(g, f, format, 1, 4, 1, 1, columnMajorBlock(&counts[0], 4, 1));
    writeDataFile(g, f, format, 1, 2, 1, 3, columnMajorBlock(&xyz[0], 2, 3));
    closeDataFile(g, f);
    return readFile(path("d.dat"));
  };
  const std::string text = writeRecords(DATA_FORMAT_ASCII);
  const std::string binary = writeRecords(DATA_FORMAT_BINARY);
  const std::string textPlace = "cannot read from file. File: " + path("d.dat");
  struct Case {
    const char* what;
    int format;
    std::string content;
    std::string error;  // empty: read and closed
  };
  const Case cases[] = {
      {"text as written", DATA_FORMAT_ASCII, text, ""},
      {"text, blank lines, blanks and tabs after it", DATA_FORMAT_ASCII, text + "\n  \t\n\r\n,\n", ""},
      {"text, last line without its end", DATA_FORMAT_ASCII, text.substr(0, text.size() - 1), ""},
      {"text, a record more", DATA_FORMAT_ASCII, text + text.substr(text.find('\n') + 1),
       textPlace + ", line 4: data after the last value of the file"},
      {"text, a value more", DATA_FORMAT_ASCII, text + "\n\n 7.0\n", textPlace + ", line 6: data after the last value of the file"},
      {"text, a line of text", DATA_FORMAT_ASCII, text + "end of the grid", textPlace + ", line 4: data after the last value of the file"},
      {"text, a value on the line of the last one", DATA_FORMAT_ASCII, text.substr(0, text.size() - 1) + " 7\n",
       textPlace + ", line 3: data after the last value of the file"},
      {"binary as written", DATA_FORMAT_BINARY, binary, ""},
      {"binary, a line end after it", DATA_FORMAT_BINARY, binary + "\n", textPlace + ": 1 bytes after the last record"},
      {"binary, a record more", DATA_FORMAT_BINARY, binary + record(le64(1.0)), textPlace + ": 16 bytes after the last record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(dir.path / "d.dat", c.content);
    DataFile f;
    openDataFile(g, f, path("d.dat"), DataFileMode::Read);
    double header = 0.0, back[6] = {};
    int n[4] = {};
    readDataFile(g, f, c.format, 1, 1, 1, 1, columnMajorBlock(&header, 1, 1));
    readDataFile(g, f, c.format, 1, 4, 1, 1, columnMajorBlock(n, 4, 1));
    readDataFile(g, f, c.format, 1, 2, 1, 3, columnMajorBlock(back, 2, 3));
    EXPECT_EQ(std::vector<double>(back, back + 6), std::vector<double>(xyz, xyz + 6));
    const test::Stop stop = test::stopOf([&] { closeDataFile(g, f); });
    if (c.error.empty())
      EXPECT_EQ(stop.code, 0) << stop.text;
    else
      EXPECT_EQ(stop, (test::Stop{ERR_CANNOT_READ_FILE, c.error}));
  }
}

// A text value is at most 4096 characters long wherever it stands in the
// file, at the start of the read-ahead as across its end.
TEST_F(DataFileTest, TextValueLongerThan4096CharactersIsAReadError) {
  const std::string longest = "1." + std::string(4094, '0');  // 4096 characters
  for (const std::string& lead : {std::string(), std::string(65536 - 2000, ' ')}) {
    for (const bool tooLong : {false, true}) {
      SCOPED_TRACE(std::to_string(lead.size()) + " blanks before a value of " +
                   std::to_string(longest.size() + (tooLong ? 1 : 0)) + " characters");
      writeFile(dir.path / "v.dat", lead + (tooLong ? "0" : "") + longest + "\n");
      DataFile f;
      openDataFile(g, f, path("v.dat"), DataFileMode::Read);
      double v = -1.0;
      const test::Stop stop =
          test::stopOf([&] { readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&v, 1, 1)); });
      if (tooLong) {
        EXPECT_EQ(stop.code, ERR_CANNOT_READ_FILE);
        EXPECT_EQ(stop.text,
                  "cannot read from file. File: " + path("v.dat") + ", line 1: a value longer than 4096 characters");
      } else {
        EXPECT_EQ(stop.code, 0) << stop.text;
        EXPECT_EQ(v, 1.0);
      }
    }
  }
}

TEST_F(DataFileTest, IntegerPositionsNeedIntegerLiterals) {
  writeFile(dir.path / "i.dat", "1 2.0\n");
  DataFile f;
  openDataFile(g, f, path("i.dat"), DataFileMode::Read);
  int v[2];
  EXPECT_EQ(test::stopOf([&] { readDataFile(g, f, DATA_FORMAT_ASCII, 1, 2, 1, 1, columnMajorBlock(v, 2, 1)); }).code,
            ERR_CANNOT_READ_FILE);
}

TEST_F(DataFileTest, LongerBinaryRecordGivesItsFirstValuesAndIsSkipped) {
  writeFile(dir.path / "l.dat", record(le64(1.0) + le64(2.0) + le64(3.0)) + record(le32(42)));
  DataFile f;
  openDataFile(g, f, path("l.dat"), DataFileMode::Read);
  double v[2];
  int n = 0;
  readDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 2, columnMajorBlock(v, 1, 2));
  readDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, 1, columnMajorBlock(&n, 1, 1));
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(n, 42);
}

TEST_F(DataFileTest, UnknownFormatStopsBeforeTouchingTheFile) {
  writeFile(dir.path / "u.dat", "1.0\n");
  DataFile f;
  openDataFile(g, f, path("u.dat"), DataFileMode::Read);
  double v = 0.0;
  auto r = test::stopOf([&] { readDataFile(g, f, 2, 1, 1, 1, 1, columnMajorBlock(&v, 1, 1)); });
  EXPECT_EQ(r, (test::Stop{ERR_UNKNOWN_FILE_FORMAT, "unknown file format."}));
  readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&v, 1, 1));  // still at the start
  EXPECT_EQ(v, 1.0);

  DataFile w;
  openDataFile(g, w, path("w.dat"), DataFileMode::Write);
  EXPECT_EQ(test::stopOf([&] { writeDataFile(g, w, 2, 1, 1, 1, 1, columnMajorBlock(&std::as_const(v), 1, 1)); }).code,
            ERR_UNKNOWN_FILE_FORMAT);
  closeDataFile(g, w);
  EXPECT_EQ(readFile(path("w.dat")), "");
}

TEST_F(DataFileTest, BinaryRecordBeyondFourByteLengthIsAWriteError) {
  // 2^28 + 1 reals (all the same element) need 2^31 + 8 bytes.
  const double x = 1.0;
  const DataBlock<const double> huge{&x, 1, (1 << 28) + 1, 1, 0};
  DataFile f;
  openDataFile(g, f, path("h.dat"), DataFileMode::Write);
  auto r = test::stopOf([&] { writeDataFile(g, f, DATA_FORMAT_BINARY, 1, 1, 1, (1 << 28) + 1, huge); });
  EXPECT_EQ(r, (test::Stop{ERR_CANNOT_WRITE_FILE, "cannot write to file. File: " + path("h.dat") +
                                                      ": a record of 2147483656 bytes, more than its 4-byte length can tell"}));
}

TEST_F(DataFileTest, OpenAndCloseFailuresNameTheFile) {
  DataFile f;
  const std::string missing = path("missing.dat");
  EXPECT_EQ(test::stopOf([&] { openDataFile(g, f, missing, DataFileMode::Read); }),
            (test::Stop{ERR_CANNOT_OPEN_FILE, "cannot open file. File: " + missing}));
  const std::string nodir = path("nodir/x.dat");
  const test::Stop stop = test::stopOf([&] { openDataFile(g, f, nodir, DataFileMode::Write); });
  EXPECT_EQ(stop.code, ERR_CANNOT_OPEN_FILE);
  EXPECT_EQ(test::anyProcessNumber(stop.text), "cannot open file. File: " + nodir + ". Cannot create " + nodir +
                                                   ".<pid>.part: No such file or directory.");
}

// Data that cannot be brought to the disk when the file is closed (the last
// piece flushed there, a full disk): the stop names the file and the reason,
// and the file of the name stays as it was.
TEST_F(DataFileTest, FlushThatFailsOnCloseNamesTheFileAndTheReason) {
  const std::string name = path("full.dat");
  writeFile(name, "earlier\n");
  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  std::fclose(f.fp);
  f.fp = std::fopen("/dev/full", "w");  // every write to it fails: no space left
  ASSERT_NE(f.fp, nullptr);
  const double x = 1.0;
  writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&x, 1, 1));
  EXPECT_EQ(test::stopOf([&] { closeDataFile(g, f); }),
            (test::Stop{ERR_CANNOT_CLOSE_FILE, "cannot close file. File: " + name + ": No space left on device"}));
  EXPECT_EQ(readFile(name), "earlier\n");
}

// Two writers of one file share its temporary name: the one that closes
// second finds it renamed away, and the stop says that the rename failed,
// with both names and the reason.
// A temporary file taken away before the rename: the failure names both
// names and the reason, and the file of the name stays as it was.
TEST_F(DataFileTest, RenameThatFailsIsToldAsSuch) {
  const std::string name = path("race.dat");
  writeFile(name, "earlier\n");
  DataFile f;
  openDataFile(g, f, name, DataFileMode::Write);
  const double x = 1.0;
  writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&x, 1, 1));
  std::filesystem::remove(partialFileName(name));
  EXPECT_EQ(test::stopOf([&] { closeDataFile(g, f); }),
            (test::Stop{ERR_CANNOT_CLOSE_FILE, "cannot close file. File: " + name + ". Renaming " +
                                                   partialFileName(name) + " to " + name +
                                                   " failed: No such file or directory."}));
  EXPECT_EQ(readFile(name), "earlier\n");
}

TEST_F(DataFileTest, InterruptedWriteLeavesTheOldFileAlone) {
  writeFile(dir.path / "keep.dat", "old contents\n");
  {
    DataFile f;
    openDataFile(g, f, path("keep.dat"), DataFileMode::Write);
    const double x = 2.0;
    writeDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&x, 1, 1));
    // The write ends in an error stop before the file is closed.
  }
  EXPECT_EQ(readFile(path("keep.dat")), "old contents\n");
  EXPECT_FALSE(std::filesystem::exists(partialFileName(path("keep.dat"))));
}

}  // namespace
}  // namespace vorn
