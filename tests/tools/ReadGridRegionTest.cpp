/*
 * Small grid files are written into a temporary directory, read with readGridRegion, and the
 * nodes, the time or the error stop compared with what was written. One formula, coordinate(),
 * supplies both the values in the file and the values expected, so a mixed-up region, component or
 * node shows as a wrong number. gridCase builds the Global that the reader fills, and readAll asks
 * for the regions from 1 upwards, the order in which they stand in the file. Runs that may stop go
 * through stopOf, which hands back a code and a text, with code 0 for a normal end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "GridRegionReader.h"
#include "IndexHelpers.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::stopOf;

// A case of regions with the given cell counts, reading from dir; every
// node at -1.
Global gridCase(const std::filesystem::path& dir, const std::vector<std::array<int, 3>>& cells) {
  std::vector<Region> regions;
  for (const auto& c : cells) {
    Region reg = test::makeRegion(c[0], c[1], c[2]);
    Level& l = levelOf(reg, 1);
    test::allocateNodes(reg, 1, l.xyz, 3);
    // The smallest value of coordinate() is 1000.5, so a node still at -1 after the read is one
    // the reader left alone.
    l.xyz.fill(-1.0);
    regions.push_back(std::move(reg));
  }
  Global g = test::makeGlobal(std::move(regions));
  g.casename = "c";
  // The slash belongs to the directory: file names are appended to it as they stand.
  g.inputDir = dir.string() + "/";
  return g;
}

// Coordinate d (0..2) of node n (1-based, i fastest) of region r.
double coordinate(int r, int d, long long n) { return 1000.0 * r + 100.0 * d + 0.5 * static_cast<double>(n); }

// Regions with the given cell counts and the coordinates above.
test::CaseGrid coordinateGrid(const std::vector<std::array<int, 3>>& cells) {
  test::CaseGrid cg;
  for (std::size_t r = 1; r <= cells.size(); ++r) {
    const auto& c = cells[r - 1];
    test::GridBlock b;
    b.resize(c[0], c[1], c[2]);
    // The array counts nodes from 0, coordinate() from 1: the first x of region 1 is 1000.5, its
    // eighth z is 1204.
    for (int d = 0; d < 3; ++d)
      for (std::size_t n = 0; n < b.c[d].size(); ++n)
        b.c[d][n] = coordinate(static_cast<int>(r), d, static_cast<long long>(n) + 1);
    cg.blocks.push_back(b);
  }
  return cg;
}

// The text grid file of regions with the given counts; countRecords[r - 1]
// replaces the count record of region r when given.
std::string textGrid(double time, const std::vector<std::array<int, 3>>& cells,
                     const std::vector<std::string>& countRecords = {}) {
  std::string s = test::gridText(coordinateGrid(cells), time);
  // The file is built correct and single lines are then swapped, so what surrounds them stays
  // valid. Regions past the end of countRecords keep their own record.
  for (std::size_t r = 1; r <= countRecords.size(); ++r) {
    const auto& c = cells[r - 1];
    // With both newlines the text matches a whole line only, for instance "\n 1 4 3 2\n". Were it
    // not found, replace would throw std::out_of_range rather than leave the file unchanged.
    const std::string record = "\n " + std::to_string(r) + " " + std::to_string(c[0]) + " " + std::to_string(c[1]) +
                               " " + std::to_string(c[2]) + "\n";
    s.replace(s.find(record), record.size(), "\n" + countRecords[r - 1] + "\n");
  }
  return s;
}

void readAll(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) readGridRegion(g, r);
}

TEST(ReadGridRegion, FillsTheInteriorNodesInFileOrderAndLeavesDummyNodes) {
  test::TempDir dir;
  // Region 1 has a different count in each direction, so swapped indices cannot go unnoticed;
  // region 2 shows that reading goes on at the right place.
  const std::vector<std::array<int, 3>> cells = {{4, 3, 2}, {1, 2, 1}};
  test::writeFile(dir.path / "c.rgra", textGrid(0.25, cells));
  Global g = gridCase(dir.path, cells);
  readAll(g);
  EXPECT_EQ(g.physTime, 0.25);
  for (int r = 1; r <= 2; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, 1);
    const Box all = nodeRangeWithDummies(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    // Counts interior nodes in loop order, i fastest, as the file holds them, and starts afresh in
    // each region.
    long long n = 0;
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          // There is one node more than cells: 4 cells in i have the interior nodes 1..5.
          const bool interior =
              i >= 1 && i <= l.icells + 1 && j >= 1 && j <= l.jcells + 1 && k >= 1 && k <= l.kcells + 1;
          if (interior) ++n;
          for (int d = 0; d < 3; ++d)
            ASSERT_EQ(l.xyz(d + 1, linearIndex(i, j, k, s)), interior ? coordinate(r, d, n) : -1.0)
                << "region " << r << " node " << i << " " << j << " " << k;
        }
  }
}

TEST(ReadGridRegion, OpensTheTimeStampedNameOnlyForMovingUnsteadyCasesPastTimeZero) {
  struct Case {
    int flowType, moving;
    double startTime;
    const char* file;
  };
  // One condition fails in each row but the second: steady flow, start time zero, no moving
  // region. Only one name exists on disk, so opening the other would stop the run.
  const Case cases[] = {
      {0, 1, 0.001, "c.rgra"},
      {1, 1, 0.001, "c.rgra_1.00000E-03"},
      {1, 1, 0.0, "c.rgra"},
      {1, 0, 0.001, "c.rgra"},
  };
  const std::vector<std::array<int, 3>> cells = {{1, 1, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDir dir;
    test::writeFile(dir.path / c.file, textGrid(c.startTime, cells));
    Global g = gridCase(dir.path, cells);
    g.flowType = c.flowType;
    g.startTime = c.startTime;
    regionOf(g, 2).movingGrid = c.moving;  // any region counts
    auto [code, text] = stopOf([&] { readAll(g); });
    EXPECT_EQ(code, 0) << text;
    EXPECT_EQ(g.physTime, c.startTime);
  }
}

TEST(ReadGridRegion, ReadsBinaryGrids) {
  test::TempDir dir;
  test::writeFile(dir.path / "c.rgrb", test::gridBinary(coordinateGrid({{1, 1, 1}})));
  Global g = gridCase(dir.path, {{1, 1, 1}});
  g.gridFormat = DATA_FORMAT_BINARY;
  auto [code, text] = stopOf([&] { readAll(g); });
  ASSERT_EQ(code, 0) << text;
  const Level& l = levelOf(regionOf(g, 1), 1);
  const Strides s = nodeStrides(regionOf(g, 1), 1);
  // The last node, 8 of 8, in the last component: 1000 + 200 + 4 = 1204.
  EXPECT_EQ(l.xyz(3, linearIndex(2, 2, 2, s)), coordinate(1, 2, 8));
}

TEST(ReadGridRegion, FileDisagreeingWithTheTopologyStops) {
  const std::vector<std::array<int, 3>> cells = {{4, 3, 2}, {2, 2, 2}};
  struct Case {
    const char* what;
    std::vector<std::string> counts;  // count records of the file
    bool writeFile;
    int code;
    std::string text;
  };
  // In the first row region 1 agrees and region 2 calls itself 3; in the second only region 1 is
  // changed, to 5 cells in i instead of 4.
  const Case cases[] = {
      {"region number", {"1 4 3 2", "3 2 2 2"}, true, 513, "got different region number from file. File: "},
      {"cell counts",
       {"1 5 3 2"},
       true,
       509,
       "grid dimensions not the same as in topology file. Region     1, ipc=      5, jpc=      3, kpc=      2."},
      {"no file", {}, false, 20, "cannot open file. File: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    if (c.writeFile) test::writeFile(dir.path / "c.rgra", textGrid(0.0, cells, c.counts));
    Global g = gridCase(dir.path, cells);
    auto [code, text] = stopOf([&] { readAll(g); });
    EXPECT_EQ(code, c.code);
    // The text of code 509 ends with the counts, while the other two already end in "File: ".
    const std::string name = c.code == 509 ? " File: " + g.inputDir + "c.rgra" : g.inputDir + "c.rgra";
    EXPECT_EQ(text, c.text + name);
  }
}

TEST(ReadGridRegion, ShortFileStopsWithReadError) {
  test::TempDir dir;
  const std::vector<std::array<int, 3>> cells = {{2, 2, 2}};
  std::string grid = textGrid(0.0, cells);
  // With 27 nodes of three coordinates, half of the text ends among the coordinates, so the counts
  // still agree and the stop comes from the values that are not there.
  test::writeFile(dir.path / "c.rgra", grid.substr(0, grid.size() / 2));
  Global g = gridCase(dir.path, cells);
  auto [code, text] = stopOf([&] { readAll(g); });
  EXPECT_EQ(code, 22);
}

}  // namespace
}  // namespace vorn
