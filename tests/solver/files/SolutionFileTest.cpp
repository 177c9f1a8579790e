/*
 * Checks saving and restarting of the flow solution by writing one case with writeSolution and
 * reading it into a second, NaN-filled case with readSolution. For a round trip both cases are
 * built from the same region list, random values fill the saved one, and the arrays are then
 * compared bit for bit. The file name depends on the run: a six-digit iteration when steady, a
 * time such as 1.25000E-03 when unsteady. Further tests fix the size of the binary file, show that
 * a failed save keeps the older file, and pin the code and message of read errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "CaseBuilder.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::TempDir;

// Shape of one region: cells in i, j and k, the number of dummy layers, and whether it gets a
// turbulence variable and full-size grid speeds.
struct RegionSpec {
  int ni, nj, nk, nd;
  bool turbulent, moving;
};

class SolutionFileTest : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;

  // A case "box" whose regions carry cv (and turbVar, grid speeds) on level 1,
  // every value set to NaN.
  Global makeCase(std::initializer_list<RegionSpec> specs, int format) {
    std::vector<Region> regions;
    for (const RegionSpec& s : specs) {
      Region reg = test::makeRegion(s.ni, s.nj, s.nk, s.nd);
      Level& l = levelOf(reg, 1);
      // The cell range includes the dummy layers: 2 x 2 x 2 cells with two layers on each side
      // give 6 x 6 x 6 = 216.
      const long long c0 = test::firstCell(reg, 1), c1 = test::lastCell(reg, 1);
      const long long n0 = test::firstNode(reg, 1), n1 = test::lastNode(reg, 1);
      l.cv.allocate(1, 5, c0, c1);
      l.cv.fill(std::nan(""));
      // A laminar region gets no turbVar allocation, so the helpers below have to cope with an
      // array without elements.
      if (s.turbulent) {
        reg.flowModel = 1;
        reg.turbModel = 2;
        l.nTurbEq = 1;
        l.turbVar.allocate(1, 1, c0, c1);
        l.turbVar.fill(std::nan(""));
      }
      reg.movingGrid = s.moving ? 1 : 0;
      for (RealArray* a : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) {
        // A region at rest gets only a small placeholder, which still has a first element for the
        // steady test to look at.
        if (s.moving)
          a->allocate(n0, n1);
        else
          a->allocate(0, 1);
        a->fill(std::nan(""));
      }
      regions.push_back(std::move(reg));
    }
    Global g = test::makeGlobal(std::move(regions));
    g.casename = "box";
    g.inputDir = g.outputDir = dir.path.string() + "/";
    g.solutionFormat = format;
    return g;
  }

  // Fills whole arrays, dummy cells included, because the dummy layers are saved too and a NaN
  // left in them would stop the save.
  static void randomState(Global& g, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-1e5, 1e5);
    for (Region& reg : g.regions) {
      Level& l = levelOf(reg, 1);
      for (RealArray* a : {&l.cv, &l.turbVar, &l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK})
        for (double& v : a->storage()) v = u(rng);
    }
  }

  // Works on bytes, so 0.0 and -0.0 count as different while two arrays holding the same NaN count
  // as equal. The empty check keeps a null pointer away from memcmp.
  static bool sameBits(const RealArray& a, const RealArray& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
  }

  std::string path(const std::string& name) const { return dir.path.string() + "/" + name; }

  TempDir dir;
};

TEST_F(SolutionFileTest, SteadyRestartRoundTripsWithDummyLayersAndTurbulence) {
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    SCOPED_TRACE(format);
    // The regions differ in dummy layers and in turbulence, so one file holds regions with
    // different sets of arrays. Region 2 moves, yet its grid speeds stay out of the file because
    // the run is steady.
    const auto specs = {RegionSpec{2, 3, 1, 2, true, false}, RegionSpec{1, 1, 2, 3, false, true}};
    Global out = makeCase(specs, format);
    randomState(out, 11);
    out.turbOn = 1;
    out.iter = 500;
    out.resDensRef = 0.125;
    out.resTurbRef = 3.0e-7;
    writeSolution(out);
    EXPECT_TRUE(std::filesystem::exists(path(format == 0 ? "box.rsoa_000500" : "box.rsob_000500")));

    // A restart from iteration 500 takes both reference norms from the header. Iteration 0 sets
    // them to 1.0, although its copied file holds 0.125 and 3.0e-7.
    for (int iter : {500, 0}) {
      Global in = makeCase(specs, format);
      in.turbOn = 1;
      in.iter = iter;
      // A wrong time on purpose: reading the steady file has to bring it back to 0.0.
      in.physTime = 9.0;
      if (iter == 0)  // the file of iteration 0 holds the same records
        std::filesystem::copy_file(path(format == 0 ? "box.rsoa_000500" : "box.rsob_000500"),
                                   path(format == 0 ? "box.rsoa_000000" : "box.rsob_000000"));
      readSolution(in);
      EXPECT_EQ(in.physTime, 0.0);
      EXPECT_EQ(in.resDensRef, iter == 0 ? 1.0 : 0.125);
      EXPECT_EQ(in.resTurbRef, iter == 0 ? 1.0 : 3.0e-7);
      for (int r = 1; r <= 2; ++r) {
        const Level& a = levelOf(regionOf(out, r), 1);
        const Level& b = levelOf(regionOf(in, r), 1);
        EXPECT_TRUE(sameBits(a.cv, b.cv)) << r;
        EXPECT_TRUE(sameBits(a.turbVar, b.turbVar)) << r;
        // A steady run writes and reads no grid speeds.
        EXPECT_TRUE(std::isnan(b.gridSpeedI.storage().front())) << r;
      }
    }
  }
}

TEST_F(SolutionFileTest, UnsteadyMovingRegionsCarryGridSpeeds) {
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    SCOPED_TRACE(format);
    // Only region 1 moves. That the cv of region 2 also matches shows that the grid speeds of
    // region 1 did not shift what is read for it.
    const auto specs = {RegionSpec{2, 1, 1, 2, false, true}, RegionSpec{1, 1, 1, 1, false, false}};
    Global out = makeCase(specs, format);
    randomState(out, 5);
    out.flowType = 1;
    out.physTime = 0.00125;
    writeSolution(out);

    Global in = makeCase(specs, format);
    in.flowType = 1;
    // Prints as 1.25000E-03 like the saved time and so leads to the same file name. physTime, in
    // contrast, is compared with the time in the header.
    in.startTime = 0.0012500001;
    in.physTime = 0.00125;  // from a time-stamped grid file
    readSolution(in);
    EXPECT_EQ(in.physTime, 0.00125);
    EXPECT_EQ(in.resDensRef, 1.0);
    const Level& a = levelOf(regionOf(out, 1), 1);
    const Level& b = levelOf(regionOf(in, 1), 1);
    EXPECT_TRUE(sameBits(a.cv, b.cv));
    EXPECT_TRUE(sameBits(a.gridSpeedI, b.gridSpeedI));
    EXPECT_TRUE(sameBits(a.gridSpeedJ, b.gridSpeedJ));
    EXPECT_TRUE(sameBits(a.gridSpeedK, b.gridSpeedK));
    EXPECT_TRUE(sameBits(levelOf(regionOf(out, 2), 1).cv, levelOf(regionOf(in, 2), 1).cv));
  }
}

TEST_F(SolutionFileTest, BinaryLayoutOfASteadyLaminarCase) {
  Global g = makeCase({RegionSpec{2, 2, 2, 2, false, false}}, DATA_FORMAT_BINARY);
  randomState(g, 1);
  writeSolution(g);
  // header 2 reals, region record 5 integers, 5 x 216 reals; nothing else.
  EXPECT_EQ(test::readFile(path("box.rsob_000000")).size(), (8u + 16u) + (8u + 20u) + (8u + 5u * 216u * 8u));
}

// A value that is not a finite number anywhere in what a save writes stops
// the save with error 90 naming the file; the older file of that name is
// left as it was and no temporary file remains.
TEST_F(SolutionFileTest, NonFiniteValueStopsTheSaveAndKeepsTheOlderFile) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    bool steady;
    std::function<void(Global&)> spoil;
  };
  // Element `index` of an array of region r (-1: the last one).
  auto set = [](int r, RealArray Level::*a, long index, double v) {
    return [=](Global& g) {
      std::vector<double>& st = (levelOf(regionOf(g, r), 1).*a).storage();
      st.at(index < 0 ? st.size() - 1 : static_cast<std::size_t>(index)) = v;
    };
  };
  // The bad value moves from the first element of cv in region 1 to the last elements of region 2
  // and to the header, so checking a single array or only interior cells would not pass.
  const Case cases[] = {
      {"NaN density of the first dummy cell", false, set(1, &Level::cv, 0, std::nan(""))},
      {"infinite energy of the last dummy cell", false, set(2, &Level::cv, -1, inf)},
      {"turbulence variable", false, set(1, &Level::turbVar, 3, -inf)},
      {"grid speed", false, set(2, &Level::gridSpeedK, -1, std::nan(""))},
      {"reference norm in the header", true, [&](Global& g) { g.resTurbRef = inf; }},
  };
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (format == 0 ? ", text" : ", binary"));
      Global g = makeCase({RegionSpec{2, 1, 1, 2, true, false}, RegionSpec{1, 2, 1, 1, false, true}}, format);
      g.turbOn = 1;
      // The unsteady cases also save the grid speeds of the moving region 2. The steady case is
      // named after iteration 7 instead of time 0.5.
      g.flowType = c.steady ? 0 : 1;
      g.iter = 7;
      g.physTime = 0.5;
      randomState(g, 3);
      writeSolution(g);
      const std::string file =
          path(std::string(format == 0 ? "box.rsoa_" : "box.rsob_") + (c.steady ? "000007" : "5.00000E-01"));
      const std::string before = test::readFile(file);
      // The order matters: randomState overwrites all the arrays, so the bad value has to go in
      // afterwards. The new seed makes a replaced file differ from before.
      randomState(g, 4);
      c.spoil(g);
      EXPECT_EQ(test::stopOf([&] { writeSolution(g); }),
                (test::Stop{ERR_QUANTITY_OUT_OF_RANGE,
                            "quantity out of range: value not a finite number. File: " + file}));
      EXPECT_EQ(test::readFile(file), before);
      for (const auto& e : std::filesystem::directory_iterator(dir.path))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
      // The unsteady cases of one format share a file name, so this lets the next one start
      // without an older file.
      std::filesystem::remove(file);
    }
  }
}

TEST_F(SolutionFileTest, ReadErrors) {
  struct Case {
    const char* what;
    std::function<void(Global&)> prepare;  // applied to the reading case
    int code;
    std::string text;
  };
  const std::string file = path("box.rsob_000000");
  // Turns a change of the file's bytes into a prepare step. change is copied because the parameter
  // ends with this call, while the returned lambda runs later in the loop.
  auto edit = [&](std::function<void(std::string&)> change) {
    return [&, change](Global&) {
      std::string b = test::readFile(file);
      change(b);
      test::writeFile(file, b);
    };
  };
  std::string timeText = "Time in file is=  0.00000E+00 but it should be=  1.25000E-03.";
  // The expected message carries this text padded with blanks to 256 characters, and the file name
  // follows only after them.
  timeText.resize(256, ' ');
  // The header record takes 4 + 16 + 4 = 24 bytes and the next length 4, so b[28] is the low byte
  // of the region number. The cv record holds (2 + 4) x (3 + 4) x (1 + 4) = 210 cells x 5 values x
  // 8 bytes = 8400 bytes. Cutting 9 bytes removes its closing length and 5 bytes of data.
  const Case cases[] = {
      {"restart iteration without a file", [](Global& g) { g.iter = 500; }, ERR_CANNOT_OPEN_FILE,
       "cannot open file. File: " + path("box.rsob_000500")},
      {"unsteady start time without a file",
       [](Global& g) {
         g.flowType = 1;
         g.startTime = 0.00125;
       },
       ERR_CANNOT_OPEN_FILE, "cannot open file. File: " + path("box.rsob_1.25000E-03")},
      {"region number", edit([](std::string& b) { b[28] = 7; }), ERR_REGION_NUMBER_MISMATCH,
       "got different region number from file. File: " + file},
      {"cell counts", [](Global& g) { levelOf(regionOf(g, 1), 1).jcells = 4; }, ERR_GRID_DIMENSIONS_MISMATCH,
       "grid dimensions not the same as in topology file. Region     1, ipc=      2, jpc=      3, kpc=      1. File: " +
           file + ", grid level 1 of the topology: 2 x 4 x 1 cells."},
      {"dummy layers", [](Global& g) { regionOf(g, 1).dumcells = 3; }, ERR_DUMMY_LAYERS_MISMATCH,
       "solution file contains different number of dummy cells. Region     1, # dummy cells= 2 but should be= 3."},
      {"turbulent case reading a laminar file",
       [](Global& g) {
         // With turbOn the reader wants three reals, 24 bytes, where the laminar save wrote two,
         // so it stops at the header and does not get to the equation count.
         g.turbOn = 1;
         levelOf(regionOf(g, 1), 1).nTurbEq = 2;
       },
       ERR_CANNOT_READ_FILE,  // its header is one value short
       "cannot read from file. File: " + file + ": a record of 16 bytes where 24 are read"},
      {"truncated file", edit([](std::string& b) { b.resize(b.size() - 9); }), ERR_CANNOT_READ_FILE,
       "cannot read from file. File: " + file + ": a record of 8400 bytes, more than the rest of the file holds"},
      {"trailing length", edit([](std::string& b) { b[b.size() - 3] ^= 1; }), ERR_CANNOT_READ_FILE,
       "cannot read from file. File: " + file + ": a record of 8400 bytes whose closing length differs"},
      {"unsteady time differs from the grid's",
       [&](Global& g) {
         g.flowType = 1;
         g.physTime = 0.00125;
         // The steady save has time 0.0 in its header and 000000 in its name. The copy carries the
         // name the unsteady read looks for, so the stop comes from comparing 0.0 with the 0.00125
         // in physTime.
         std::filesystem::copy_file(file, path("box.rsob_0.00000E+00"));
       },
       ERR_SOLUTION_FILE_TIME, "wrong physical time in solution file. " + timeText + " File: " + path("box.rsob_0.00000E+00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears edited and extra files of the case before, such as the copy named after time 0.0, so
    // each case starts from one fresh save.
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directory(dir.path);
    Global out = makeCase({RegionSpec{2, 3, 1, 2, false, false}}, DATA_FORMAT_BINARY);
    randomState(out, 2);
    writeSolution(out);
    Global in = makeCase({RegionSpec{2, 3, 1, 2, false, false}}, DATA_FORMAT_BINARY);
    // Runs between the save and the read, so it can change the file just written as well as the
    // reading case.
    c.prepare(in);
    EXPECT_EQ(test::stopOf([&] { readSolution(in); }), (test::Stop{c.code, c.text}));
  }
}

TEST_F(SolutionFileTest, TurbulenceEquationCountMustMatch) {
  const auto specs = {RegionSpec{1, 1, 1, 1, true, false}};
  Global out = makeCase(specs, DATA_FORMAT_ASCII);
  out.turbOn = 1;
  randomState(out, 4);
  writeSolution(out);
  Global in = makeCase(specs, DATA_FORMAT_ASCII);
  in.turbOn = 1;
  // turbOn is set on both sides, so the header lengths agree and the read gets as far as the
  // region's own data, where the file's count of 1 meets the expected 2. Only the count is raised
  // here; turbVar still has room for one equation.
  levelOf(regionOf(in, 1), 1).nTurbEq = 2;
  EXPECT_EQ(test::stopOf([&] { readSolution(in); }),
            (test::Stop{ERR_TURB_EQUATION_COUNT,
                        "different number of turbulence equations. Region     1 has 1 but is should be 2."}));
}

}  // namespace
}  // namespace vorn
