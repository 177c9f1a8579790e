/*
 * Saves small grids with writeGrid, reads them into a second case with readGrid and compares the
 * two, in text and binary form. The fixture starts all node coordinates as NaN, so a value the
 * reader did not set stays recognisable, and a random fill gives the interior nodes finite values
 * before a save. Other tests check the binary records byte by byte, the time stamp in the file
 * name, and the code and message of failed saves and reads. A reading case has to match the saved
 * one in regions and cell counts, unless the mismatch is what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "CaseBuilder.h"
#include "DataFile.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::TempDir;

class GridFileTest : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;

  // A case "box" in dir of regions with the given cell counts, node
  // coordinates allocated and set to NaN.
  Global makeCase(std::initializer_list<std::array<int, 3>> dims, int format) {
    std::vector<Region> regions;
    for (const auto& d : dims) {
      Region reg = test::makeRegion(d[0], d[1], d[2], 2);
      test::allocateGeometry(reg);
      // NaN marks a node as not yet set: after a read the interior nodes must have lost it and the
      // dummy nodes must still have it.
      levelOf(reg, 1).xyz.fill(std::nan(""));
      regions.push_back(std::move(reg));
    }
    Global g = test::makeGlobal(std::move(regions));
    g.casename = "box";
    g.inputDir = g.outputDir = dir.path.string() + "/";
    g.gridFormat = format;
    return g;
  }

  // Fills the interior nodes only. The dummy nodes stay NaN, and since a non-finite value stops a
  // save, writeGrid gets through only if it leaves them out. Different seeds give grids that can
  // be told apart.
  static void randomNodes(Global& g, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (Region& reg : g.regions) {
      const Box b = nodeRange(reg, 1);
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i)
            for (int c = 1; c <= 3; ++c) levelOf(reg, 1).xyz(c, linearIndex(i, j, k, nodeStrides(reg, 1))) = u(rng);
    }
  }

  TempDir dir;
};

TEST_F(GridFileTest, InteriorNodesRoundTripBitIdenticalInBothForms) {
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    SCOPED_TRACE(format);
    Global out = makeCase({{2, 3, 4}, {1, 1, 1}, {3, 1, 2}}, format);
    randomNodes(out, 7);
    out.physTime = 3.5;  // a steady run writes the header 0.0
    writeGrid(out);

    Global in = makeCase({{2, 3, 4}, {1, 1, 1}, {3, 1, 2}}, format);
    // Differs from the header's 0.0, so the value expected below has to come from readGrid.
    in.physTime = -1.0;
    readGrid(in);
    EXPECT_EQ(in.physTime, 0.0);
    for (int r = 1; r <= 3; ++r) {
      const Region& a = regionOf(out, r);
      const Region& b = regionOf(in, r);
      const Box all = nodeRangeWithDummies(a, 1);
      const Box inner = nodeRange(a, 1);
      const Strides s = nodeStrides(a, 1);
      for (int k = all.kbeg; k <= all.kend; ++k)
        for (int j = all.jbeg; j <= all.jend; ++j)
          for (int i = all.ibeg; i <= all.iend; ++i) {
            const bool interior = i >= inner.ibeg && i <= inner.iend && j >= inner.jbeg && j <= inner.jend &&
                                  k >= inner.kbeg && k <= inner.kend;
            const double* p = levelOf(a, 1).xyz.at(linearIndex(i, j, k, s));
            const double* q = levelOf(b, 1).xyz.at(linearIndex(i, j, k, s));
            // Comparing bytes asks for more than closeness: the text form has to carry enough
            // digits to give back the identical double.
            if (interior)
              ASSERT_EQ(std::memcmp(p, q, 3 * sizeof(double)), 0) << r << ": " << i << "," << j << "," << k;
            else
              ASSERT_TRUE(std::isnan(q[0]) && std::isnan(q[1]) && std::isnan(q[2]));  // dummy nodes untouched
          }
    }
  }
}

TEST_F(GridFileTest, BinaryUnitCellFileLayout) {
  Global g = makeCase({{1, 1, 1}}, DATA_FORMAT_BINARY);
  Region& reg = regionOf(g, 1);
  const Strides s = nodeStrides(reg, 1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        double* p = levelOf(reg, 1).xyz.at(linearIndex(i, j, k, s));
        // The coordinates encode their own indices: node (2,1,2) gets x = 2, y = 10, z = 200. A
        // swapped axis or loop order then shows as a wrong number at a known offset.
        p[0] = i;
        p[1] = 10 * j;
        p[2] = 100 * k;
      }
  writeGrid(g);
  const std::string bytes = test::readFile(dir.path / "box.rgrb");
  // 240 is 16 bytes for the time record (4 + 8 + 4), 24 for the region record (4 + 16 + 4) and 200
  // for the coordinates (4 + 192 + 4). Each record has its byte length both before and after the
  // data.
  ASSERT_EQ(bytes.size(), 240u);
  // memcpy is needed because the 4-byte lengths push doubles to offsets such as 4 and 44, which
  // are not multiples of 8.
  auto i32 = [&](std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto f64 = [&](std::size_t at) {
    double v;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
  };
  EXPECT_EQ(i32(0), 8);
  EXPECT_EQ(f64(4), 0.0);
  EXPECT_EQ(i32(12), 8);
  EXPECT_EQ(i32(16), 16);
  // The region number and the three cell counts. All are 1 here, so this check does not show their
  // order.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(i32(20 + 4 * n), 1);
  EXPECT_EQ(i32(36), 16);
  // 192 is 8 nodes x 3 coordinates x 8 bytes. All x come first, then all y from 44 + 64 = 108,
  // then all z from 172, with i running fastest and k slowest.
  EXPECT_EQ(i32(40), 192);
  const double x[8] = {1, 2, 1, 2, 1, 2, 1, 2}, y[8] = {10, 10, 20, 20, 10, 10, 20, 20},
               z[8] = {100, 100, 100, 100, 200, 200, 200, 200};
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(f64(44 + 8 * n), x[n]);
    EXPECT_EQ(f64(108 + 8 * n), y[n]);
    EXPECT_EQ(f64(172 + 8 * n), z[n]);
  }
  EXPECT_EQ(i32(236), 192);
}

TEST_F(GridFileTest, MovingUnsteadyGridsCarryTheirTime) {
  Global out = makeCase({{1, 2, 1}}, DATA_FORMAT_BINARY);
  randomNodes(out, 3);
  out.flowType = 1;
  regionOf(out, 1).movingGrid = 1;
  out.physTime = 0.00125;
  writeGrid(out);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "box.rgrb_1.25000E-03"));

  Global in = makeCase({{1, 2, 1}}, DATA_FORMAT_BINARY);
  in.flowType = 1;
  regionOf(in, 1).movingGrid = 1;
  // Both times print as 1.25000E-03, so the file is found although the start time is off by 1e-10.
  // physTime then takes the header's value, not startTime.
  in.startTime = 0.0012500001;  // the same stamp
  readGrid(in);
  EXPECT_EQ(in.physTime, 0.00125);  // the exact time of the header
}

// A node coordinate that is not a finite number stops the save with error
// 90 naming the file and leaves the grid file of that name as it was.
TEST_F(GridFileTest, NonFiniteCoordinateStopsTheSave) {
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY}) {
    SCOPED_TRACE(format);
    Global g = makeCase({{2, 1, 1}, {1, 2, 2}}, format);
    randomNodes(g, 5);
    writeGrid(g);
    const std::string file = dir.path.string() + (format == 0 ? "/box.rgra" : "/box.rgrb");
    const std::string before = test::readFile(file);
    // New coordinates, so that a replaced file would differ from the bytes kept in before.
    randomNodes(g, 6);
    const Region& reg = regionOf(g, 2);
    // Region 2 has 1 x 2 x 2 cells, so (2,3,3) is its last interior node. Much of the data comes
    // ahead of this value, so a save that wrote straight to the final name would already have
    // damaged the older file.
    levelOf(regionOf(g, 2), 1).xyz(2, linearIndex(2, 3, 3, nodeStrides(reg, 1))) = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(test::stopOf([&] { writeGrid(g); }),
              (test::Stop{ERR_QUANTITY_OUT_OF_RANGE, "quantity out of range: value not a finite number. File: " + file}));
    EXPECT_EQ(test::readFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
  }
}

// Each case saves a good file, lets prepare alter the file or the reading case, and expects
// readGrid to stop with exactly that code and text. The save inside the loop also replaces
// whatever the case before did to box.rgrb.
TEST_F(GridFileTest, ReadErrors) {
  const std::string good = dir.path.string() + "/box.rgrb";
  struct Case {
    const char* what;
    std::function<void(Global&)> prepare;  // applied to the reading case
    int code;
    std::string text;
  };
  auto truncate = [&](std::size_t drop) {
    // drop is copied because the parameter is gone by the time the returned lambda runs; good
    // still exists then, so a reference is enough.
    return [&, drop](Global&) {
      std::string b = test::readFile(good);
      test::writeFile(good, b.substr(0, b.size() - drop));
    };
  };
  auto corruptTrailingLength = [&](Global&) {
    std::string b = test::readFile(good);
    // The length 171864 is 0x29F58; flipping this bit of its low byte gives 0x29F50, which no
    // longer agrees with the opening length.
    b[b.size() - 4] ^= 0x08;  // the last record's trailing length
    test::writeFile(good, b);
  };
  auto flipRegionNumber = [&](Global&) {
    std::string b = test::readFile(good);
    // The time record takes 16 bytes and the next length 4, so offset 20 is the low byte of the
    // region number in little-endian order.
    b[20] = 2;  // region record of region 1 holds 2
    test::writeFile(good, b);
  };
  // A 10 x 20 x 30 region has 11 x 21 x 31 = 7161 nodes, and 24 bytes for each give the 171864 in
  // the messages. Dropping 5 bytes removes the closing length and one byte of data.
  const Case cases[] = {
      {"missing file", [&](Global&) { std::filesystem::remove(good); }, ERR_CANNOT_OPEN_FILE,
       "cannot open file. File: " + good},
      {"unsteady start time names a missing file",
       [&](Global& g) {
         g.flowType = 1;
         regionOf(g, 1).movingGrid = 1;
         g.startTime = 0.5;
       },
       ERR_CANNOT_OPEN_FILE, "cannot open file. File: " + good + "_5.00000E-01"},
      {"region number", flipRegionNumber, ERR_REGION_NUMBER_MISMATCH,
       "got different region number from file. File: " + good},
      {"cell counts", [&](Global& g) { levelOf(regionOf(g, 1), 1).kcells = 31; }, ERR_GRID_DIMENSIONS_MISMATCH,
       "grid dimensions not the same as in topology file. Region     1, ipc=     10, jpc=     20, kpc=     30. File: " +
           good},
      {"truncated file", truncate(5), ERR_CANNOT_READ_FILE,
       "cannot read from file. File: " + good + ": a record of 171864 bytes, more than the rest of the file holds"},
      {"trailing length", corruptTrailingLength, ERR_CANNOT_READ_FILE,
       "cannot read from file. File: " + good + ": a record of 171864 bytes whose closing length differs"},
      {"fewer regions than the topology",
       [&](Global& g) {
         // The second region keeps the reader going after region 1, where the file has already
         // ended. nRegions has to grow together with the vector.
         g.regions.push_back(g.regions[0]);
         g.nRegions = 2;
       },
       ERR_CANNOT_READ_FILE, "cannot read from file. File: " + good + ": the file ends within a record"},
      {"format", [&](Global& g) { g.gridFormat = 2; }, ERR_UNKNOWN_FILE_FORMAT, "unknown file format."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global out = makeCase({{10, 20, 30}}, DATA_FORMAT_BINARY);
    randomNodes(out, 1);
    writeGrid(out);
    Global in = makeCase({{10, 20, 30}}, DATA_FORMAT_BINARY);
    c.prepare(in);
    EXPECT_EQ(test::stopOf([&] { readGrid(in); }), (test::Stop{c.code, c.text}));
  }
}

}  // namespace
}  // namespace vorn
