// Squared wall distances from the wall-coordinates file.
#include <gtest/gtest.h>

#include <vector>

#include "CaseBuilder.h"
#include "DataFile.h"
#include "ModError.h"
#include "RunInChild.h"
#include "Routines.h"
#include "TestUtil.h"
#include "WallCoordinatesFile.h"

namespace vorn::test {
namespace {

using Points = std::vector<std::array<double, 3>>;

// The wall-coordinates file of case "c" in dir: a count of regions, then
// each region's points.
void writeWallFile(const Global& g, const std::vector<Points>& regions) {
  DataFile f;
  openDataFile(g, f, wallCoordinatesFileName(g), DataFileMode::Write);
  writeWallCount(g, f, static_cast<int>(regions.size()));
  for (const Points& pts : regions) {
    writeWallCount(g, f, static_cast<int>(pts.size()));
    for (const auto& p : pts) {
      const double xyz[3] = {p[0], p[1], p[2]};
      writeWallPoint(g, f, xyz);
    }
  }
  closeDataFile(g, f);
}

// Region 1: Spalart-Allmaras, 4 x 4 x 4 unit cubes on two levels, a slip
// wall on face 1 and a connection on face 2; region 2 laminar, region 3
// inactive (neither gets distances, both have wall points).
struct WallCase {
  TempDir dir;
  Global g;

  WallCase() {
    Region turb = makeRegion(4, 4, 4, 2, 2);
    turb.flowModel = 1;
    turb.turbModel = 2;
    addFacePatches(turb, {BC_SLIPW, BC_CONNECT, BC_SLIPW, BC_SLIPW, BC_SLIPW, BC_SLIPW});
    for (int lev = 1; lev <= 2; ++lev) {
      allocateGeometry(turb, lev);
      setNodes(turb, lev, onLevel(boxGrid(1.0, 1.0, 1.0), lev), DummyNodes::Continued);
      computeGeometry(turb, lev);
      allocateCells(turb, lev, levelOf(turb, lev).wallDist);
    }
    Region laminar = makeRegion(1, 1, 1, 2, 2);
    laminar.flowModel = 1;
    Region inactive = laminar;
    inactive.active = 0;
    g = makeGlobal({turb, laminar, inactive}, 2);
    g.turbOn = 1;
    g.casename = "c";
    g.outputDir = dir.path.string() + "/";
  }

  double dist(int lev, int i, int j, int k) {
    const Region& r = regionOf(g, 1);
    return levelOf(r, lev).wallDist(cellIndex(r, lev, i, j, k));
  }
};

// The centre of fine cell (4, 4, 4) in the laminar region's list, a point 2 m
// below the centre of cell (1, 1, 1) in the inactive region's.
const std::vector<Points> kPoints = {{}, {{3.5, 3.5, 3.5}}, {{0.5, 0.5, -1.5}}};

TEST(WallDistance, SquaredDistanceToTheNearestPointOfAnyRegion) {
  WallCase c;
  writeWallFile(c.g, kPoints);
  turbWallDistance(c.g);

  EXPECT_EQ(c.dist(1, 4, 4, 4), 0.0);
  EXPECT_EQ(c.dist(1, 1, 1, 1), 4.0);
  EXPECT_EQ(c.dist(1, 2, 1, 1), 5.0);
  EXPECT_EQ(c.dist(1, 3, 3, 3), 3.0);
  // Coarse cells of 2 m from their own centres: (1, 1, 1) at (1, 1, 1), (2, 2, 2) at (3, 3, 3).
  EXPECT_EQ(c.dist(2, 1, 1, 1), 6.75);
  EXPECT_EQ(c.dist(2, 2, 2, 2), 0.75);
  // Dummy layers behind the slip wall, edges and corners copy the cell next to
  // them; those behind the connection keep 1e30.
  for (int layer = 1; layer <= 2; ++layer) {
    EXPECT_EQ(c.dist(1, 1 - layer, 2, 3), c.dist(1, 1, 2, 3));
    EXPECT_EQ(c.dist(1, 4 + layer, 2, 3), 1e30);
    EXPECT_EQ(c.dist(1, 2, 1 - layer, 1 - layer), c.dist(1, 2, 1, 1));
    EXPECT_EQ(c.dist(1, 1 - layer, 1 - layer, 1 - layer), c.dist(1, 1, 1, 1));
  }
  // The points are freed, their counts kept; the laminar region got nothing.
  EXPECT_EQ(regionOf(c.g, 2).nWallPoints, 1);
  EXPECT_FALSE(regionOf(c.g, 2).wallPoints.allocated());
  EXPECT_FALSE(levelOf(regionOf(c.g, 2), 1).wallDist.allocated());
}

TEST(WallDistance, WithoutWallPointsEveryCellKeeps1e30) {
  WallCase c;
  writeWallFile(c.g, {{}, {}, {}});
  turbWallDistance(c.g);
  for (int lev = 1; lev <= 2; ++lev) {
    const RealArray& d = levelOf(regionOf(c.g, 1), lev).wallDist;
    EXPECT_EQ(*std::min_element(d.storage().begin(), d.storage().end()), 1e30);
  }
}

TEST(WallDistance, FileErrors) {
  {
    WallCase c;
    EXPECT_EQ(stopOf([&] { turbWallDistance(c.g); }),
              (Stop{ERR_CANNOT_OPEN_FILE, errorText(20, "File: " + c.g.outputDir + "c.rwall")}));
  }
  {
    WallCase c;
    writeWallFile(c.g, {{}, {}});
    EXPECT_EQ(stopOf([&] { turbWallDistance(c.g); }),
              (Stop{ERR_REGION_COUNT_MISMATCH, errorText(514, "(file with wall distances)")}));
  }
  {
    // A file that ends inside a region's points ends the program with status 2.
    WallCase c;
    writeWallFile(c.g, kPoints);
    const std::string name = wallCoordinatesFileName(c.g);
    std::filesystem::resize_file(name, std::filesystem::file_size(name) - 8);
    EXPECT_EQ(runInChild([&] { turbWallDistance(c.g); }).status, EXIT_RUNTIME_READ);
  }
  {
    // Without a turbulence model the file is not opened.
    WallCase c;
    c.g.turbOn = 0;
    regionOf(c.g, 1).turbModel = 1;
    levelOf(regionOf(c.g, 1), 1).wallDist.fill(-1.0);
    EXPECT_EQ(stopOf([&] { turbWallDistance(c.g); }), Stop{});
    EXPECT_EQ(c.dist(1, 1, 1, 1), -1.0);
  }
}

}  // namespace
}  // namespace vorn::test
