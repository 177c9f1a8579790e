// Every reader of numbers takes one syntax: a table of spellings read by
// every reader (user input, boundary conditions, distribution files,
// topology, text grids and solutions, PLOT3D files). A spelling is read as
// its value by all of them or refused by all of them, with an error naming
// the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "DataFile.h"
#include "DistributionFile.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "SolutionFile.h"
#include "TestUtil.h"
#include "readInputUtil.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// What a reader made of a spelling: its value, or the text of its error.
struct Outcome {
  std::optional<double> value;
  std::string error;
};

Outcome fromStop(const test::Stop& s, const std::function<double()>& value) {
  if (s.code != 0) return {std::nullopt, s.text};
  return {value(), ""};
}

// A reader: reads the spelling in dir (in-process or by a program) and tells
// the place its error must name.
struct Reader {
  std::string label;
  std::function<Outcome(const std::string&, const fs::path&)> read;
  std::function<std::string(const fs::path&)> place;
};

// The plt3dvorn3d input: one block of 2 x 2 x 2 points whose coordinates
// are 0 and 1 but the last, which is `value` at the start of a line of its
// own; the block count is `count`.
std::string plot3dText(const std::string& count, const std::string& value) {
  std::string text = count + "\n2 2 2\n";
  for (int n = 0; n < 23; ++n) text += n % 2 ? "1 " : "0 ";
  return text + "\n" + value + "\n";
}

Outcome convertPlot3d(const fs::path& dir, const std::string& text) {
  test::writeFile(dir / "in.x", text);
  const fs::path err = dir / "stderr.txt";
  const test::RunResult r = test::run("{ '" + test::program("plt3dvorn3d") + "' 2>'" + err.string() + "'; }", dir,
                                      "in.x\nout.rgra\n");
  if (r.status != 0) return {std::nullopt, "status " + std::to_string(r.status) + ": " + test::readFile(err)};
  const std::vector<std::vector<double>> out = test::textRecords(dir / "out.rgra");
  return {out.back().back(), ""};
}

// A text grid of one region of ni x 1 x 1 cells; its header's region number
// and its first x are the given texts, the other coordinates 0.5.
Outcome readTextGrid(const fs::path& dir, int ni, const std::string& region, const std::string& x) {
  std::string text = "  0.0\n" + region + " " + std::to_string(ni) + " 1 1\n" + x;
  for (int n = 1; n < 3 * 4 * (ni + 1); ++n) text += " 0.5";
  test::writeFile(dir / "case.rgra", text + "\n");
  Global g = test::makeGlobal({test::makeRegion(ni, 1, 1)});
  g.casename = "case";
  g.inputDir = dir.string() + "/";
  g.physTime = -1.0;
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  test::allocateNodes(reg, 1, l.xyz, 3);
  return fromStop(test::stopOf([&] { readGridRegion(g, 1); }),
                  [&] { return l.xyz.at(test::nodeIndex(reg, 1, 1, 1, 1))[0]; });
}

// A topology of one region of 8 x 4 x 8 cells whose count line ends in
// `levels` and whose rotationally periodic patch has the angle `angle`
// (line 9).
Outcome readTopology(const fs::path& dir, const std::string& region, const std::string& angle) {
  test::writeFile(dir / "t.rtp", "t\nt\n1 1\n" + region +
                                     "\n3 8 4 8\n 70 1 1 4\n 1 8 3 4 5 6 7 8\n"
                                     "120,5,-1,-8,1,4,1,6,-1,-8,1,4\n" +
                                     angle + "\n 60 6 1 8 1 4 0 0 0 0 0 0\n");
  Global g;
  g.inputDir = dir.string() + "/";
  g.casename = "t";
  return fromStop(test::stopOf([&] { readRegionTopology(g); }),
                  [&] { return patchOf(levelOf(regionOf(g, 1), 1), 2).angle; });
}

// A text read as the input file "case.rin" or "case.rbc".
struct TextInput {
  TextInput(const std::string& text, const std::string& name) : file(test::textStream(text)) {
    in.f = file.get();
    in.name = name;
  }
  test::FilePtr file;
  InputFile in;
};

const std::vector<Reader>& realReaders() {
  static const std::vector<Reader> readers = {
      {"user input key",
       [](const std::string& s, const fs::path&) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"CFL"};
         double v[1] = {};
         int found[1] = {};
         TextInput t("The scheme.\nCFL " + s + "\n#\n", "case.rin");
         return fromStop(test::stopOf([&] { readSectionValues(g, t.in, 1, keys, v, found); }),
                         [&] { return v[0]; });
       },
       [](const fs::path&) { return "File: case.rin, line 2"; }},
      {"boundary-condition value",
       [](const std::string& s, const fs::path&) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"PRESS"};
         double v[1] = {};
         int found[1] = {};
         int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
         std::string name;
         TextInput t("REGION 1 1\nPATCH 1 1\nPRESS " + s + "\n#\n", "case.rbc");
         return fromStop(
             test::stopOf([&] { readSectionPatchValues(g, t.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found); }),
             [&] { return v[0]; });
       },
       [](const fs::path&) { return "File: case.rbc, line 3"; }},
      {"distribution file",
       [](const std::string& s, const fs::path& dir) {
         const std::string name = (dir / "far.dat").string();
         test::writeFile(name, "1.0\n" + s + "\n");
         Global g;
         double v = 0.0;
         return fromStop(test::stopOf([&] {
                           DistributionFile f(g, name);
                           f.real();
                           v = f.real();
                         }),
                         [&] { return v; });
       },
       [](const fs::path& dir) { return "File: " + (dir / "far.dat").string() + ", line 2"; }},
      {"topology, periodic angle", [](const std::string& s, const fs::path& dir) { return readTopology(dir, "1", s); },
       [](const fs::path& dir) { return "File: " + (dir / "t.rtp").string() + ", line 9"; }},
      {"text grid", [](const std::string& s, const fs::path& dir) { return readTextGrid(dir, 1, "1", s); },
       [](const fs::path& dir) { return "File: " + (dir / "case.rgra").string() + ", line 3"; }},
      {"text solution",
       [](const std::string& s, const fs::path& dir) {
         const std::string name = (dir / "case.rsoa_000000").string();
         test::writeFile(name, "  0.0\n" + s + "\n");
         Global g;
         std::array<double, 3> header{};
         return fromStop(test::stopOf([&] {
                           DataFile f;
                           openDataFile(g, f, name, DataFileMode::Read);
                           header = readSolutionHeader(g, f, DATA_FORMAT_ASCII);
                         }),
                         [&] { return header[1]; });
       },
       [](const fs::path& dir) { return "File: " + (dir / "case.rsoa_000000").string() + ", line 2"; }},
      {"PLOT3D coordinate",
       [](const std::string& s, const fs::path& dir) { return convertPlot3d(dir, plot3dText("1", s)); },
       [](const fs::path&) { return "in.x, line 4"; }},
  };
  return readers;
}

const std::vector<Reader>& integerReaders() {
  static const std::vector<Reader> readers = {
      {"topology, region number", [](const std::string& s, const fs::path& dir) { return readTopology(dir, s, "0.5"); },
       [](const fs::path& dir) { return "File: " + (dir / "t.rtp").string() + ", line 4"; }},
      {"text grid, region number", [](const std::string& s, const fs::path& dir) { return readTextGrid(dir, 1, s, "0.5"); },
       [](const fs::path& dir) { return "File: " + (dir / "case.rgra").string() + ", line 2"; }},
      {"PLOT3D block count",
       [](const std::string& s, const fs::path& dir) { return convertPlot3d(dir, plot3dText(s, "1")); },
       [](const fs::path&) { return "in.x, line 1"; }},
  };
  return readers;
}

struct Spelling {
  std::string text;
  std::optional<double> value;  // none: refused
};

void expectEveryReader(const std::vector<Reader>& readers, const std::vector<Spelling>& spellings,
                       double integerResult) {
  for (const Reader& reader : readers) {
    for (const Spelling& s : spellings) {
      SCOPED_TRACE(reader.label + ": \"" + s.text + "\"");
      test::TempDir dir;
      const Outcome o = reader.read(s.text, dir.path);
      if (s.value) {
        EXPECT_EQ(o.error, "");
        // Integer readers tell that they read the value by reading the rest.
        EXPECT_EQ(o.value, integerResult != 0.0 ? integerResult : *s.value);
      } else {
        EXPECT_EQ(o.value, std::nullopt);
        EXPECT_NE(o.error.find(reader.place(dir.path)), std::string::npos) << o.error;
      }
    }
  }
}

TEST(NumberSpelling, EveryReaderTakesOneSyntaxOfReals) {
  const std::vector<Spelling> spellings = {
      {"+-0.375", {}}, {"++0.375", {}},         {"0x1p-2", {}},        {"1e999", {}},        {"-1e999", {}},
      {"nan", {}},     {"inf", {}},             {"1.5e", {}},          {"1.5e+", {}},        {".", {}},
      {"+", {}},       {"1.0.0", {}},           {"1..0", {}},          {"5.", 5.0},          {".5", 0.5},
      {"1.0D+00", 1.0}, {"-2.5e-3", -2.5e-3},   {"1e-400", 0.0},       {"+.25d-1", 0.025},
      // A value that begins its line with a comma (0.5 with a decimal comma
      // and no leading zero, or an empty value and 5) is none.
      {",5", {}},      {",,5", {}},         {" , 5", {}},
  };
  expectEveryReader(realReaders(), spellings, 0.0);
}

// The integers of the files: a spelling of 1 reads as 1 (the reader then
// goes on to the value of `realReaders`, 0.5), anything else is refused.
TEST(NumberSpelling, EveryReaderTakesOneSyntaxOfIntegers) {
  const std::vector<Spelling> spellings = {
      {"+-1", {}}, {"++1", {}},          {"0x1", {}}, {"1.", {}}, {"1e0", {}},
      {"4294967297", {}},  // 2^32 + 1: beyond an int, not 1
      {"+1", 1.0}, {"001", 1.0}, {",1", {}},
  };
  for (const Reader& reader : integerReaders()) {
    const bool plot3d = reader.label.rfind("PLOT3D", 0) == 0;
    expectEveryReader({reader}, spellings, plot3d ? 1.0 : 0.5);
  }
}

// A key takes one number. A decimal comma ("0,5", of which the key would
// take the 0) or a second number after the value stops with error 22 naming
// the file, the line and the key, in every reader of key lines; a comma
// ending the value and text after it are no second number.
TEST(NumberSpelling, AKeyTakesOneNumberNotADecimalCommaOrTwo) {
  struct KeyReader {
    std::string label, key;
    std::function<test::Stop(const std::string&, double&)> read;
    std::string place;
  };
  const std::vector<KeyReader> readers = {
      {"user input section", "CFL",
       [](const std::string& s, double& v) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"CFL"};
         int found[1] = {};
         TextInput t("The scheme.\nCFL " + s + "\n#\n", "case.rin");
         return test::stopOf([&] { readSectionValues(g, t.in, 1, keys, std::span<double>(&v, 1), found); });
       },
       "File: case.rin, line 2, key CFL"},
      {"region section", "VELX",
       [](const std::string& s, double& v) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"VELX"};
         int found[1] = {};
         int r1 = 0, r2 = 0;
         TextInput t("REGION 1 1\nVELX " + s + "\n#\n", "case.rin");
         return test::stopOf(
             [&] { readSectionRegionValues(g, t.in, 1, keys, std::span<double>(&v, 1), r1, r2, found); });
       },
       "File: case.rin, line 2, key VELX"},
      {"boundary block", "PRESS",
       [](const std::string& s, double& v) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"PRESS"};
         int found[1] = {};
         int r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
         std::string name;
         TextInput t("REGION 1 1\nPATCH 1 1\nPRESS " + s + "\n#\n", "case.rbc");
         return test::stopOf([&] {
           readSectionPatchValues(g, t.in, 1, keys, std::span<double>(&v, 1), r1, r2, p1, p2, distrib, name, found);
         });
       },
       "File: case.rbc, line 3, key PRESS"},
  };
  const std::string comma = " is more than one number (the decimal mark is a point)";
  const struct {
    std::string text;
    std::optional<double> value;  // none: refused
    std::string error;            // after the place
  } spellings[] = {
      {"0,5", {}, ": \"0,5\"" + comma},
      {"1,0e-5", {}, ": \"1,0e-5\"" + comma},
      {"0.5,25  stagnation", {}, ": \"0.5,25  stagnation\"" + comma},
      {",5", {}, ": \",5\" is no number"},
      {",,5", {}, ": \",,5\" is no number"},
      {"0.5 0.6", {}, ": \"0.5 0.6\" is more than one number"},
      {"0.5, 6", {}, ": \"0.5, 6\" is more than one number"},
      {"0.5\t1e5", {}, ": \"0.5<tab>1e5\" is more than one number"},
      {"0.5", 0.5, ""},
      {"0.5,", 0.5, ""},
      {"0.5  (was 0.6)", 0.5, ""},
      {"0.5\t! the free stream, 2 cases", 0.5, ""},
  };
  for (const KeyReader& reader : readers) {
    for (const auto& s : spellings) {
      SCOPED_TRACE(reader.label + ": \"" + s.text + "\"");
      double v = -1.0;
      const test::Stop stop = reader.read(s.text, v);
      if (s.value) {
        EXPECT_EQ(stop.code, 0) << stop.text;
        EXPECT_EQ(v, *s.value);
      } else {
        EXPECT_EQ(stop, (test::Stop{ERR_CANNOT_READ_FILE, "cannot read from file. " + reader.place + s.error}));
        EXPECT_EQ(v, -1.0);
      }
    }
  }
}

// The numbers of the other lines of the input files (the region and patch
// ranges, a distribution switch, the count and the rows of a table) are
// refused as well when one begins with a comma, with error 22 naming the
// line and the value; with a comma after a value only (blanks around it or
// not), they read.
TEST(NumberSpelling, ValueThatBeginsWithACommaIsNoNumberOnAnyLine) {
  const auto patchBlock = [](const std::string& text) {
    Global g = test::topologyCase({{}});
    constexpr std::string_view keys[] = {"PRESS"};
    double v[1] = {};
    int found[1] = {}, r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
    std::string name;
    TextInput t(text, "case.rbc");
    return test::stopOf([&] { readSectionPatchValues(g, t.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found); });
  };
  const auto table = [](const std::string& text) {
    Global g = test::topologyCase({{}});
    int rows = 0, read = 0;
    RealArray values;
    TextInput t(text, "case.rin");
    return test::stopOf([&] { readSectionTable(g, t.in, "NUMBER", 4, rows, values, read); });
  };
  const struct {
    std::string what;
    std::function<test::Stop(const std::string&)> read;
    std::string text, place;  // place: none when the text reads
  } cases[] = {
      {"region range", patchBlock, "REGION ,1 1\n#\n", "File: case.rbc, line 1, key REGION: \",1\" is no number"},
      {"patch range, two commas", patchBlock, "PATCH 1 ,,1\n#\n",
       "File: case.rbc, line 1, key PATCH: \",,1\" is no number"},
      {"patch range, two commas apart", patchBlock, "PATCH 1, ,1\n#\n",
       "File: case.rbc, line 1, key PATCH: \", ,1\" is no number"},
      {"patch range after a comma", patchBlock, "PATCH 1, 1\n#\n", ""},
      {"patch range, a comma between blanks", patchBlock, "PATCH 1 , 1\n#\n", ""},
      {"patch range, a comma before the value", patchBlock, "PATCH 1 ,1\n#\n", ""},
      {"distribution switch", patchBlock, "DISTRIB ,1\n#\n", "File: case.rbc, line 1, key DISTRIB: \",1\" is no number"},
      {"table count", table, "NUMBER ,1\n1 2 2 2\n#\n", "File: case.rin, line 1, key NUMBER: \",1\" is no number"},
      {"table row", table, "NUMBER 1\n,1 2 2 2\n#\n", "File: case.rin, line 2, row 1 of NUMBER: \",1\" is no number"},
      {"table row, an empty value", table, "NUMBER 1\n1 2,,2 2\n#\n",
       "File: case.rin, line 2, row 1 of NUMBER: \",,2\" is no number"},
      {"table row, values glued by commas", table, "NUMBER 1\n1,2,2,2\n#\n", ""},
      {"table row, commas before values", table, "NUMBER 1\n1 ,2 ,2 ,2\n#\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Stop stop = c.read(c.text);
    if (c.place.empty())
      EXPECT_EQ(stop.code, 0) << stop.text;
    else
      EXPECT_EQ(stop, (test::Stop{ERR_CANNOT_READ_FILE, "cannot read from file. " + c.place}));
  }
}

// In free format a comma between two values separates them, with or without
// blanks around it ("1 ,8" reads as "1 , 8"); an empty value, two commas with
// nothing but blanks between them, is refused with error 22 (status 2 from
// plt3dvorn3d) naming the value. Every reader of two values on a line, with
// the gap between them spelt each way.
TEST(NumberSpelling, ACommaBetweenBlanksSeparatesTwoValues) {
  // A reader of "7" + gap + "8": the second value, or the error.
  struct GapReader {
    std::string label;
    std::function<Outcome(const std::string&, const fs::path&)> read;
  };
  const std::vector<GapReader> readers = {
      {"topology, a region's patch and cell counts",
       [](const std::string& gap, const fs::path& dir) {
         test::writeFile(dir / "t.rtp", "t\nt\n1 1\n1\n1" + gap + "8 4 8\n 60 1 1 4 1 8 0 0 0 0 0 0\n");
         Global g;
         g.inputDir = dir.string() + "/";
         g.casename = "t";
         return fromStop(test::stopOf([&] { readRegionTopology(g); }),
                         [&] { return static_cast<double>(levelOf(regionOf(g, 1), 1).icells); });
       }},
      {"text grid or solution, a record",
       [](const std::string& gap, const fs::path& dir) {
         const std::string name = (dir / "case.rgra").string();
         test::writeFile(name, "7" + gap + "8\n");
         Global g;
         double v[2] = {};
         return fromStop(test::stopOf([&] {
                           DataFile f;
                           openDataFile(g, f, name, DataFileMode::Read);
                           readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 2, columnMajorBlock(v, 1, 2));
                         }),
                         [&] { return v[1]; });
       }},
      {"PLOT3D, the last two coordinates",
       [](const std::string& gap, const fs::path& dir) {
         std::string text = "1\n2 2 2\n";
         for (int n = 0; n < 22; ++n) text += n % 2 ? "1 " : "0 ";
         return convertPlot3d(dir, text + "\n7" + gap + "8\n");
       }},
      {"user input, a table row",
       [](const std::string& gap, const fs::path&) {
         Global g = test::topologyCase({{}});
         int rows = 0, read = 0;
         RealArray values;
         TextInput t("NUMBER 1\n7" + gap + "8 2 2\n#\n", "case.rin");
         return fromStop(test::stopOf([&] { readSectionTable(g, t.in, "NUMBER", 4, rows, values, read); }),
                         [&] { return values(1, 2); });
       }},
      {"boundary input, a patch range",
       [](const std::string& gap, const fs::path&) {
         Global g = test::topologyCase({{}});
         constexpr std::string_view keys[] = {"PRESS"};
         double v[1] = {};
         int found[1] = {}, r1 = 0, r2 = 0, p1 = 0, p2 = 0, distrib = 0;
         std::string name;
         TextInput t("PATCH 7" + gap + "8\n#\n", "case.rbc");
         return fromStop(
             test::stopOf([&] { readSectionPatchValues(g, t.in, 1, keys, v, r1, r2, p1, p2, distrib, name, found); }),
             [&] { return static_cast<double>(p2); });
       }},
      {"distribution file, the face counts",
       [](const std::string& gap, const fs::path& dir) {
         const std::string name = (dir / "far.dat").string();
         test::writeFile(name, "7" + gap + "8\n");
         Global g;
         Patch patch;
         patch.end1 = 6;
         patch.end2 = 7;
         return fromStop(test::stopOf([&] { DistributionFile(g, name).checkFaceCounts(patch); }),
                         [] { return 8.0; });
       }},
  };
  const struct {
    std::string gap;
    bool reads;
  } gaps[] = {
      {",", true},      {", ", true},      {" ,", true},      {" , ", true},      {"\t,\t", true},
      {",,", false},    {", ,", false},    {" ,,", false},    {" , , ", false},
  };
  // The error shows the value with the comma that opens the empty value
  // (plt3dvorn3d: "bad number \",8\" in in.x").
  const std::regex named("\"[ \t]*,[ \t,]*8\"( is no number| in in\\.x)");
  for (const GapReader& reader : readers) {
    for (const auto& g : gaps) {
      SCOPED_TRACE(reader.label + ": \"7" + g.gap + "8\"");
      test::TempDir dir;
      const Outcome o = reader.read(g.gap, dir.path);
      if (g.reads) {
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.value, 8.0);
      } else {
        EXPECT_EQ(o.value, std::nullopt);
        EXPECT_TRUE(std::regex_search(o.error, named)) << o.error;
      }
    }
  }
}

// Where one real is read and the rest of its line is not (the periodic angle
// of a topology, the last value of a text record, vnpost's <time>), a comma
// glued to digits after it is a decimal comma, of which the integer part
// alone would be read: refused naming the value.
TEST(NumberSpelling, DecimalCommaWhereOneRealIsReadIsRefused) {
  const std::string comma = " is more than one number (the decimal mark is a point)";
  {
    SCOPED_TRACE("topology, periodic angle");
    test::TempDir dir;
    const Outcome o = readTopology(dir.path, "1", "0,5");
    EXPECT_EQ(o.value, std::nullopt);
    EXPECT_NE(o.error.find("t.rtp, line 9: \"0,5\"" + comma), std::string::npos) << o.error;
  }
  for (const std::string record : {"0,5\n", "1.0 0,25 ! a comment\n"}) {
    SCOPED_TRACE("text record " + record);
    test::TempDir dir;
    const std::string name = (dir.path / "case.rsoa_000000").string();
    test::writeFile(name, "2.0\n" + record);
    Global g;
    double v[2] = {};
    const int n = record[0] == '0' ? 1 : 2;
    const test::Stop stop = test::stopOf([&] {
      DataFile f;
      openDataFile(g, f, name, DataFileMode::Read);
      readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(v, 1, 1));
      readDataFile(g, f, DATA_FORMAT_ASCII, 1, 1, 1, n, columnMajorBlock(v, 1, n));
    });
    const std::string shown = n == 1 ? "\"0,5\"" : "\"0,25\"";
    EXPECT_EQ(stop, (test::Stop{ERR_CANNOT_READ_FILE, "cannot read from file. File: " + name + ", line 2: " + shown + comma}));
  }
}

}  // namespace
}  // namespace vorn
