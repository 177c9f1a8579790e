// Golden tests of the PLOT3D converter: the grid it writes reads back through
// the grid region reader with every coordinate bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "RunInChild.h"
#include "TestUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::RunResult;

const std::string kPrompts = " File in PLOT3D format:\n File in Vorn3D format:\n";

RunResult convert(const fs::path& dir, const std::string& in, const std::string& out) {
  return test::run("'" + test::program("plt3dvorn3d") + "'", dir, in + "\n" + out + "\n");
}

// Finite doubles of every magnitude, with signed zeros and subnormals.
std::vector<double> someDoubles(std::mt19937_64& rng, std::size_t n) {
  std::vector<double> v(n);
  const double specials[] = {-0.0, 0.0, 5e-324, -2.2250738585072014e-308, 1.7976931348623157e308, 0.1, 1.0 / 3.0};
  for (std::size_t i = 0; i < n; ++i) {
    if (i < std::size(specials)) {
      v[i] = specials[i];
      continue;
    }
    double d;
    do {
      const std::uint64_t bits = rng();
      std::memcpy(&d, &bits, 8);
    } while (!std::isfinite(d));
    v[i] = d;
  }
  return v;
}

std::vector<test::GridBlock> makeBlocks(int n, std::mt19937_64& rng) {
  std::vector<test::GridBlock> blocks;
  for (int b = 0; b < n; ++b) {
    test::GridBlock blk;
    blk.resize(1 + b % 3, 1 + (b / 3) % 2, 1 + b % 2);
    for (auto& c : blk.c) c = someDoubles(rng, c.size());
    blocks.push_back(blk);
  }
  return blocks;
}


TEST(Plt3dvorn3d, ConvertedGridReadsBackBitForBit) {
  std::mt19937_64 rng(20221008);
  for (int nBlocks : {1, 13}) {
    SCOPED_TRACE(nBlocks);
    test::TempDir dir;
    const std::vector<test::GridBlock> blocks = makeBlocks(nBlocks, rng);
    test::writePlot3d(dir.path / "mesh.x", blocks, true);
    RunResult r = convert(dir.path, "mesh.x", "case.rgra");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kPrompts);

    std::vector<Region> regions;
    for (const test::GridBlock& blk : blocks) regions.push_back(test::makeRegion(blk.ni, blk.nj, blk.nk));
    Global g = test::makeGlobal(std::move(regions));
    g.casename = "case";
    g.inputDir = dir.path.string() + "/";
    g.physTime = -1.0;
    test::ErrorStopThrows throws;
    for (int b = 1; b <= nBlocks; ++b) {
      const test::GridBlock& blk = blocks[static_cast<std::size_t>(b - 1)];
      Region& reg = regionOf(g, b);
      Level& l = levelOf(reg, 1);
      test::allocateNodes(reg, 1, l.xyz, 3);
      ASSERT_NO_THROW(readGridRegion(g, b));
      for (int k = 1; k <= blk.nk + 1; ++k)
        for (int j = 1; j <= blk.nj + 1; ++j)
          for (int i = 1; i <= blk.ni + 1; ++i) {
            const double* p = l.xyz.at(test::nodeIndex(reg, 1, i, j, k));
            const long long n = blk.at(i - 1, j - 1, k - 1);
            ASSERT_TRUE(test::sameBits(p[0], blk.c[0][n]) && test::sameBits(p[1], blk.c[1][n]) && test::sameBits(p[2], blk.c[2][n]))
                << "block " << b << " point " << n;
          }
      l.xyz.deallocate();
    }
    EXPECT_EQ(g.physTime, 0.0);
  }
}

TEST(Plt3dvorn3d, NoBlocksGiveTheTimeAlone) {
  test::TempDir dir;
  test::writeFile(dir.path / "empty.x", "0\n");
  RunResult r = convert(dir.path, "empty.x   ", "empty.rgra");  // trailing blanks of a name do not count
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(test::textRecords(dir.path / "empty.rgra"), (std::vector<std::vector<double>>{{0.0}}));
}

TEST(Plt3dvorn3d, RefusesToOverwriteItsInput) {
  for (const char* out : {"g.x", "./g.x"}) {
    test::TempDir dir;
    std::string text = "1\n2 2 2\n";
    for (int n = 0; n < 24; ++n) text += "1.5 ";
    test::writeFile(dir.path / "g.x", text);
    RunResult r = convert(dir.path, "g.x", out);
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(test::readFile(dir.path / "g.x"), text) << out;
  }
}

// The text of a block of 2 x 2 x 2 points whose coordinates are 0 and 1 but
// the last, which is the given text.
std::string blockEndingIn(const std::string& last) {
  std::string text;
  for (int n = 0; n < 23; ++n) text += n % 2 ? "1 " : "0 ";
  return text + last + "\n";
}

TEST(Plt3dvorn3d, UnreadableInputEndsWithStatus2) {
  struct Case {
    const char* what;
    std::optional<std::string> input;  // none: no file
    std::string message = "";  // part of the message on standard error
  };
  const std::string twoBlocks = "2\n2 2 2\n2 1 2\n" + blockEndingIn("1") + "0 1 0 1 0 1 0 1 0 1 0 1\n";
  const Case cases[] = {
      {"missing file", std::nullopt},
      {"short coordinates", "1\n2 2 2\n0 1 0 1 0 1 0 1\n"},
      {"missing dimensions", "2\n2 2 2\n"},
      {"not a number", "1\n2 2 2\n0 1 0 1 0 1 0 x\n"},
      {"real block count", "1.0\n2 2 2\n"},
      // Counts far beyond what the file holds end at its end, nothing allocated for them.
      {"huge point counts in a short file", "1\n1000 1000 1000\n0.0", "end of file in.x while reading the coordinates"},
      {"huge block count in a short file", "2000000000\n2 2 2\n",
       "end of file in.x while reading the block dimensions"},
      // Values no grid can hold: not numbers, infinite or beyond the range of a double.
      {"nan", "1\n2 2 2\n" + blockEndingIn("nan"), "bad number \"nan\" in in.x, line 3, while reading the coordinates"},
      {"negative infinity", "1\n2 2 2\n" + blockEndingIn("-inf"), "bad number \"-inf\" in in.x, line 3"},
      {"Infinity", "1\n2 2 2\n" + blockEndingIn("+Infinity"), "bad number \"+Infinity\" in in.x, line 3"},
      {"1e999", "1\n2 2 2\n" + blockEndingIn("1e999"), "not a finite number \"1e999\" in in.x"},
      {"-1D400", "1\n2 2 2\n" + blockEndingIn("-1D400"), "not a finite number"},
      {"400 digits", "1\n2 2 2\n" + blockEndingIn(std::string(400, '9')), "not a finite number"},
      // Blocks without a cell in some direction, and a count of blocks below 0.
      {"negative size", "1\n-5 2 2\n", "block 1 in in.x has -5 x 2 x 2 points: at least 2 are needed"},
      {"zero size", "1\n2 2 0\n", "block 1 in in.x has 2 x 2 x 0 points"},
      {"one point across", twoBlocks, "block 2 in in.x has 2 x 1 x 2 points"},
      {"negative block count", "-1\n", "negative block count -1 in in.x"},
  };
  const std::string good = "   0.00000000\n";
  for (const Case& c : cases) {
    test::TempDir dir;
    if (c.input) test::writeFile(dir.path / "in.x", *c.input);
    // A grid of the output's name stays as it was, and no temporary file is left.
    test::writeFile(dir.path / "out.rgra", good);
    const fs::path err = dir.path / "stderr.txt";
    RunResult r =
        test::run("{ " + test::memoryLimit(1 << 20) + "'" + test::program("plt3dvorn3d") + "' 2>'" + err.string() + "'; }",
                  dir.path, "in.x\nout.rgra\n");
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(test::readFile(err), "") << c.what;
    EXPECT_NE(test::readFile(err).find(c.message), std::string::npos) << c.what << ": " << test::readFile(err);
    EXPECT_EQ(test::readFile(dir.path / "out.rgra"), good) << c.what;
    EXPECT_FALSE(fs::exists(dir.path / "out.rgra.part")) << c.what;
  }
}

// Input that is no formatted PLOT3D grid of the blocks it announces ends with
// status 2 and a message naming the file, within bounded time and memory,
// and the message holds no byte of the input that is not plain text: values
// left after the last block (a file with decimal commas reads as twice the
// values), a value longer than any number, many megabytes of NUL bytes or of
// digits without a separator, and an unformatted (binary) PLOT3D file.
TEST(Plt3dvorn3d, InputThatIsNoFormattedGridIsRefused) {
  auto le32 = [](std::int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto le64 = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
  std::string binary = le32(4) + le32(1) + le32(4) + le32(12) + le32(2) + le32(2) + le32(2) + le32(12) + le32(192);
  for (int n = 0; n < 24; ++n) binary += le64(n % 2);
  binary += le32(192);
  std::string commas = "1\n2 2 2\n";
  for (int n = 0; n < 24; ++n) commas += n % 2 ? "0,5 " : "1,25 ";
  struct Case {
    const char* what;
    std::string input;           // "" for the large files made below
    std::string message;         // part of the message on standard error; "" for a good file
  };
  const Case cases[] = {
      {"blanks and line ends after the last block", "1\n2 2 2\n" + blockEndingIn("1") + "  \r\n\n\t\n", ""},
      {"a value after the last block", "1\n2 2 2\n" + blockEndingIn("1") + "\n0.5\n",
       "values after the last block in in.x, line 5"},
      {"values after no block", "0\n2 2 2\n", "values after the last block in in.x, line 2"},
      {"decimal commas", commas, "values after the last block in in.x, line 3"},
      {"a value of 5000 characters", "1\n2 2 2\n" + blockEndingIn(std::string(5000, '1')),
       "a value longer than 4096 characters in in.x, line 3, while reading the coordinates"},
      {"256 MB of NUL bytes", "", "in.x is no formatted PLOT3D file (line 1 holds a byte"},
      {"32 MB of digits", "", "a value longer than 4096 characters in in.x, line 1, while reading the block count"},
      {"an unformatted file", binary, "in.x is no formatted PLOT3D file (line 1 holds a byte that no text holds): "
                                      "only formatted PLOT3D files are read"},
      {"a control byte in a formatted file", "1\n2 2 2\n" + blockEndingIn("1\x1b[2J"),
       "in.x is no formatted PLOT3D file (line 3 holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path in = dir.path / "in.x";
    if (c.input.empty() && std::string(c.what).find("NUL") != std::string::npos) {
      test::writeFile(in, "");
      fs::resize_file(in, 256u << 20);  // sparse: nothing is written
    } else if (c.input.empty()) {
      test::writeFile(in, std::string(32u << 20, '7'));
    } else {
      test::writeFile(in, c.input);
    }
    test::writeFile(dir.path / ".names", "in.x\nout.rgra\n");
    const pid_t pid = test::startProgram("plt3dvorn3d", {}, dir.path, ".names", 64LL << 20);
    ASSERT_GT(pid, 0);
    const test::ProgramEnd end = test::waitProgram(pid, dir.path, 60.0);
    ASSERT_FALSE(end.timedOut);
    if (c.message.empty()) {
      EXPECT_EQ(end.status, 0) << end.err;
      EXPECT_EQ(end.err, "");
      continue;
    }
    EXPECT_EQ(end.status, 2) << end.err;
    EXPECT_EQ(end.err.rfind("plt3dvorn3d: ", 0), 0u) << end.err;
    EXPECT_NE(end.err.find(c.message), std::string::npos) << end.err;
    EXPECT_LT(end.err.size(), 300u);
    for (char ch : end.err) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << static_cast<int>(ch);
    EXPECT_FALSE(fs::exists(dir.path / "out.rgra"));
    EXPECT_FALSE(fs::exists(dir.path / "out.rgra.part"));
  }
}

// A grid that cannot take its name is an error that tells why, and leaves
// no temporary file behind.
TEST(Plt3dvorn3d, FailedRenameTellsItsReason) {
  test::TempDir dir;
  test::writeFile(dir.path / "in.x", "1\n2 2 2\n" + blockEndingIn("1"));
  fs::create_directory(dir.path / "out.rgra");
  test::writeFile(dir.path / "out.rgra" / "kept", "");
  const fs::path err = dir.path / "stderr.txt";
  RunResult r = test::run("{ '" + test::program("plt3dvorn3d") + "' 2>'" + err.string() + "'; }", dir.path,
                          "in.x\nout.rgra\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(test::anyProcessNumber(test::readFile(err)),
            "plt3dvorn3d: Renaming out.rgra.<pid>.part to out.rgra failed: Is a directory\n");
  for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_NE(e.path().extension(), ".part") << e.path();
  EXPECT_TRUE(fs::exists(dir.path / "out.rgra" / "kept"));
}

// Names are taken whole, however long, as far as a path can be; a longer
// one is an error, never the name of another file.
TEST(Plt3dvorn3d, TypedNamesAreTakenWhole) {
  const std::string block = "1\n2 2 2\n" + blockEndingIn("1");
  const std::string longIn = std::string(240, 'p') + ".x";
  const std::string longOut = std::string(77, 'a') + ".rgra";  // 82 characters
  const std::string deepOut = std::string(200, 'd') + "/" + std::string(200, 'e') + ".rgra";
  for (const std::string& out : {longOut, deepOut}) {
    SCOPED_TRACE(out.size());
    test::TempDir dir;
    fs::create_directory(dir.path / std::string(200, 'd'));
    test::writeFile(dir.path / longIn, block);
    test::writeFile(dir.path / "in.x", block);
    ASSERT_EQ(convert(dir.path, "in.x", "short.rgra").status, 0);
    RunResult r = convert(dir.path, longIn + "  ", out);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test::readFile(dir.path / out), test::readFile(dir.path / "short.rgra"));
  }

  test::TempDir dir;
  test::writeFile(dir.path / "in.x", block);
  const fs::path err = dir.path / "stderr.txt";
  for (const std::string& names : {"in.x\n" + std::string(5000, 'a') + ".rgra\n", std::string(5000, 'b') + "\nout.rgra\n"}) {
    RunResult r = test::run("{ '" + test::program("plt3dvorn3d") + "' 2>'" + err.string() + "'; }", dir.path, names);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(test::readFile(err).find("plt3dvorn3d: a file name is longer than 4095 characters"), std::string::npos)
        << test::readFile(err);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{".stdin.txt", "in.x", "stderr.txt"}));
  }
}

}  // namespace
}  // namespace vorn
