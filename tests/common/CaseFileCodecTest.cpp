// The file layouts that several programs share, each written through one
// program's path and read back through another's, in text and binary form:
// every value comes back bit for bit. Also: an error stop leaves no
// unfinished file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "DataFile.h"
#include "GridRegionReader.h"
#include "ModError.h"
#include "Post.h"
#include "PrepTools.h"
#include "Routines.h"
#include "RunInChild.h"
#include "SplitTools.h"
#include "TestUtil.h"
#include "WallCoordinatesFile.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A value of its own for every element of every array, so that a value that
// lands in the wrong place shows; a third makes every bit of it count.
double valueOf(int array, long long element, int component) {
  return array * 1.0e4 + static_cast<double>(element) + component / 8.0 + 1.0 / 3.0;
}


// Applies fn(array number, array, element, component) to every element of the
// arrays a solution file holds (the grid speeds of moving regions only).
void forEachSolutionValue(Global& g, const std::function<void(int, RealArray&, long long, int)>& fn) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Level& l = levelOf(regionOf(g, r), 1);
    RealArray* arrays[] = {&l.cv, &l.turbVar, &l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
    const int nArrays = regionOf(g, r).movingGrid != 0 ? 5 : 2;
    for (int a = 0; a < nArrays; ++a) {
      RealArray& x = *arrays[a];
      if (!x.allocated()) continue;
      for (long long n = x.lo2(); n <= x.hi2(); ++n)
        for (int c = static_cast<int>(x.lo1()); c <= x.hi1(); ++c) fn(10 * r + a, x, n, c);
    }
  }
}

// Two regions: a turbulent Navier-Stokes region and an Euler region, which
// moves in the unsteady case (its grid speeds are then in the file).
Global solutionCase(const fs::path& dir, int format, bool unsteady) {
  std::vector<Region> regions = {test::makeRegion(3, 2, 2), test::makeRegion(2, 2, 1)};
  for (Region& reg : regions) {
    Level& l = levelOf(reg, 1);
    const long long c0 = test::firstCell(reg, 1), c1 = test::lastCell(reg, 1);
    const long long n0 = test::firstNode(reg, 1), n1 = test::lastNode(reg, 1);
    l.cv.allocate(1, 5, c0, c1);
    for (RealArray* s : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) s->allocate(0, 1);
    if (&reg == &regions[0]) {
      reg.flowModel = 1;
      reg.turbModel = 2;
      l.nTurbEq = 1;
      l.turbVar.allocate(1, 1, c0, c1);
    } else if (unsteady) {
      reg.movingGrid = 1;
      for (RealArray* s : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) s->allocate(n0, n1);
    }
  }
  Global g = test::makeGlobal(std::move(regions));
  g.casename = "c";
  g.inputDir = g.outputDir = dir.string() + "/";
  g.solutionFormat = format;
  g.turbOn = 1;
  if (unsteady) {
    g.flowType = 1;
    g.startTime = g.physTime = 0.5;
  } else {
    g.iter = 1500;
    g.resDensRef = 0.25;
    g.resTurbRef = 0.125;
  }
  return g;
}

struct SolutionPath {
  const char* program;
  std::function<void(Global&)> run;
};

TEST(CaseFileCodec, SolutionFileWrittenByOneProgramReadsBackInAnother) {
  const SolutionPath writers[] = {
      {"vnsolv", [](Global& g) { writeSolution(g); }},
      {"vnprep", [](Global& g) { for (int r = 1; r <= g.nRegions; ++r) writeSolutionRegion(g, r); }},
  };
  const SolutionPath readers[] = {
      {"vnsolv", [](Global& g) { readSolution(g); }},
      {"vnpost", [](Global& g) { for (int r = 1; r <= g.nRegions; ++r) readSolutionRegion(g, r); }},
  };
  for (int format : {DATA_FORMAT_ASCII, DATA_FORMAT_BINARY})
    for (bool unsteady : {false, true})
      for (const SolutionPath& w : writers)
        for (const SolutionPath& rd : readers) {
          // vnprep writes initial solutions, which never carry grid speeds.
          if (unsteady && std::string(w.program) == "vnprep") continue;
          SCOPED_TRACE(std::string(w.program) + " -> " + rd.program + (format ? ", binary" : ", text") +
                       (unsteady ? ", unsteady with grid speeds" : ", steady"));
          TempDir dir;
          Global g = solutionCase(dir.path, format, unsteady);
          forEachSolutionValue(g, [](int a, RealArray& x, long long n, int c) { x(c, n) = valueOf(a, n, c); });
          w.run(g);
          forEachSolutionValue(g, [](int, RealArray& x, long long n, int c) { x(c, n) = std::nan(""); });
          g.resDensRef = g.resTurbRef = 0.0;
          rd.run(g);
          int wrong = 0;
          forEachSolutionValue(g, [&](int a, RealArray& x, long long n, int c) {
            if (!test::sameBits(x(c, n), valueOf(a, n, c))) ++wrong;
          });
          EXPECT_EQ(wrong, 0);
          if (!unsteady && std::string(rd.program) == "vnsolv") {
            EXPECT_EQ(g.resDensRef, 0.25);
            EXPECT_EQ(g.resTurbRef, 0.125);
          }
          EXPECT_EQ(g.physTime, unsteady ? 0.5 : 0.0);
        }
}

// Two regions of a grid; the interior nodes carry values of their own, the
// dummy nodes NaN.
Global gridCase(const fs::path& dir, int format) {
  Global g = test::makeGlobal({test::makeRegion(3, 2, 2), test::makeRegion(1, 2, 3)});
  for (Region& reg : g.regions) test::allocateGeometry(reg);
  g.casename = "c";
  g.inputDir = g.outputDir = dir.string() + "/";
  g.gridFormat = format;
  return g;
}

// Calls fn(region, node index, component, value) for the interior nodes in
// file order (i fastest, then j, then k; x, y, z of a node together).
void forEachGridValue(Global& g, const std::function<void(int, long long, int, double)>& fn) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Box b = nodeRange(reg, 1);
    const Strides s = nodeStrides(reg, 1);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const long long n = linearIndex(i, j, k, s);
          for (int c = 1; c <= 3; ++c) fn(r, n, c, valueOf(r, n, c) * (r == 2 ? -1.0e-300 : 1.0e300));
        }
  }
}

void setGridValues(Global& g) {
  for (Region& reg : g.regions) levelOf(reg, 1).xyz.fill(std::nan(""));
  forEachGridValue(g, [&](int r, long long n, int c, double v) { levelOf(regionOf(g, r), 1).xyz(c, n) = v; });
}

// The same grid as a PLOT3D file: per block the point counts, then all x,
// all y, all z.
std::string plot3dText(Global& g) {
  std::string s = std::to_string(g.nRegions) + "\n";
  for (const Region& reg : g.regions) {
    const Level& l = levelOf(reg, 1);
    s += std::to_string(l.icells + 1) + " " + std::to_string(l.jcells + 1) + " " + std::to_string(l.kcells + 1) + "\n";
  }
  for (int r = 1; r <= g.nRegions; ++r)
    for (int c = 1; c <= 3; ++c) {
      forEachGridValue(g, [&](int rr, long long, int cc, double v) {
        if (rr != r || cc != c) return;
        char num[32];
        s.append(num, std::to_chars(num, num + sizeof num, v).ptr);
        s += '\n';
      });
    }
  return s;
}

TEST(CaseFileCodec, GridFileWrittenByOneProgramReadsBackInAnother) {
  struct Writer {
    const char* program;
    int format;
  };
  const Writer writers[] = {{"vnsolv", DATA_FORMAT_ASCII},  {"vnsolv", DATA_FORMAT_BINARY}, {"plt3dvorn3d", 0},
                            {"vnsplit", DATA_FORMAT_ASCII}, {"vnsplit", DATA_FORMAT_BINARY}};
  const SolutionPath readers[] = {
      {"vnsolv", [](Global& g) { readGrid(g); }},
      {"vnprep and vnpost", [](Global& g) { for (int r = 1; r <= g.nRegions; ++r) readGridRegion(g, r); }},
  };
  for (const Writer& w : writers)
    for (const SolutionPath& rd : readers) {
      SCOPED_TRACE(std::string(w.program) + (w.format ? " (binary)" : " (text)") + " -> " + rd.program);
      TempDir dir;
      Global g = gridCase(dir.path, w.format);
      setGridValues(g);
      if (std::string(w.program) == "plt3dvorn3d") {
        test::writeFile(dir.path / "c.x", plot3dText(g));
        const test::RunResult conv = test::run("'" + test::program("plt3dvorn3d") + "'", dir.path, "c.x\nc.rgra\n");
        ASSERT_EQ(conv.status, 0) << conv.out;
      } else if (std::string(w.program) == "vnsplit") {
        for (int r = 1; r <= g.nRegions; ++r) writeGridRegion(g, r);
      } else {
        writeGrid(g);
      }
      for (Region& reg : g.regions) levelOf(reg, 1).xyz.fill(std::nan(""));
      g.physTime = -1.0;
      rd.run(g);
      int wrong = 0;
      forEachGridValue(g, [&](int r, long long n, int c, double v) {
        if (!test::sameBits(levelOf(regionOf(g, r), 1).xyz(c, n), v)) ++wrong;
      });
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(g.physTime, 0.0);
    }
}

// vnprep's wall faces read back as the solver's turbulence model reads them:
// region 1 has no-slip walls on its faces 2 and 3, region 2 none.
TEST(CaseFileCodec, WallCoordinatesWrittenByVnprepReadBackWhole) {
  TempDir dir;
  std::vector<Region> regions = {test::makeRegion(3, 2, 2), test::makeRegion(1, 1, 1)};
  test::addFacePatches(regions[0], {BC_SLIPW, BC_NOSLIP, BC_NOSLIP, BC_SLIPW, BC_SLIPW, BC_SLIPW});
  test::addFacePatches(regions[1], {BC_SLIPW, BC_SLIPW, BC_SLIPW, BC_SLIPW, BC_SLIPW, BC_SLIPW});
  Global g = test::makeGlobal(std::move(regions));
  g.casename = "c";
  g.outputDir = dir.path.string() + "/";
  const double dx = 1.0, dy = 2.0, dz = 4.0;  // node (i, j, k) at ((i - 1) dx, (j - 1) dy, (k - 1) dz)
  const test::NodeMap cartesian = test::boxGrid(dx, dy, dz);
  for (Region& reg : g.regions) {
    test::allocateGeometry(reg);
    test::setNodes(reg, 1, cartesian, test::DummyNodes::Continued);
  }
  for (int r = 1; r <= g.nRegions; ++r) writeWallCoordinates(g, r);

  readWallCoordinates(g);
  // Face 2 (i = 3, k outer, j inner), then face 3 (j = 1, k outer, i inner).
  std::vector<std::array<double, 3>> expected;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j) expected.push_back({3 * dx, (j - 0.5) * dy, (k - 0.5) * dz});
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 3; ++i) expected.push_back({(i - 0.5) * dx, 0.0, (k - 0.5) * dz});
  const Region& reg1 = regionOf(g, 1);
  ASSERT_EQ(reg1.nWallPoints, static_cast<int>(expected.size()));
  for (int p = 1; p <= reg1.nWallPoints; ++p)
    for (int c = 1; c <= 3; ++c)
      EXPECT_EQ(reg1.wallPoints(c, p), expected[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(c - 1)])
          << "point " << p << ", component " << c;
  EXPECT_EQ(regionOf(g, 2).nWallPoints, 0);
  EXPECT_FALSE(regionOf(g, 2).wallPoints.allocated());
}

// A wall-coordinates file that claims more points than it holds ends like a
// short file (status 2), before anything is allocated for the points: under a
// memory limit below what the claimed points would take.
TEST(CaseFileCodec, WallPointCountBeyondTheFileEndsBeforeAllocating) {
  for (const int claimed : {100000000, 2}) {
    TempDir dir;
    Global g = test::makeGlobal({test::makeRegion(1, 1, 1)});
    g.casename = "c";
    g.outputDir = dir.path.string() + "/";
    {
      DataFile f;
      openDataFile(g, f, wallCoordinatesFileName(g), DataFileMode::Write);
      writeWallCount(g, f, 1);
      writeWallCount(g, f, claimed);
      writeWallPoint(g, f, {1.0, 2.0, 3.0});
      closeDataFile(g, f);
    }
    const test::RunResult r = test::runInChild([&] {
      test::limitMemory(1LL << 30);
      readWallCoordinates(g);
    });
    EXPECT_EQ(r.status, EXIT_RUNTIME_READ) << claimed << r.out;
  }
}

// A topology whose regions the grid file cannot hold stops every program that
// reads the grid with error 22 before anything is allocated for the regions
// (under a memory limit far below what the claimed region would take): the
// box case with its region claimed 600 x 600 x 600 cells.
TEST(CaseFileCodec, GridFileTooSmallForTheTopologyStopsBeforeAllocating) {
  const struct {
    const char* program;
    const char* args;
  } runs[] = {{"vnsolv", "box 0"}, {"vnsplit", "box 2 1 1"}, {"vnsplit", "box 0 1 2"}, {"vnpost", "box 2 2 1 0"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string(run.program) + " " + run.args);
    TempDir dir;
    test::writeBoxCase(dir.path, test::kCentralNumerics, test::BoxOptions{});
    test::GridBlock huge;
    huge.ni = huge.nj = huge.nk = 600;
    test::writeFile(dir.path / "box.rtp", test::topologyText(test::singleRegion(huge, {80, 80, 80, 80, 80, 80}), 1));
    const test::RunResult r =
        test::run(test::memoryLimit(2 << 20) + "'" + test::program(run.program) + "' " + run.args, dir.path);
    EXPECT_EQ(r.status, EXIT_ERROR_STOP);
    const std::string stop = test::errorStopOutput("cannot read from file. File: ./box.rgra");
    ASSERT_GE(r.out.size(), stop.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - stop.size()), stop);
  }
}

// A program that stops while it writes a file leaves neither the file nor its
// temporary ".part" behind, and a file of that name from before stays as it was.
TEST(CaseFileCodec, ErrorStopRemovesTheUnfinishedFile) {
  TempDir dir;
  const fs::path done = dir.path / "done.dat", kept = dir.path / "kept.dat";
  test::writeFile(kept, "as before\n");
  const test::RunResult r = test::runInChild([&] {
    Global g;
    DataFile finished, unfinished, replacing;
    openDataFile(g, finished, done.string(), DataFileMode::Write);
    closeDataFile(g, finished);
    openDataFile(g, unfinished, (dir.path / "x.dat").string(), DataFileMode::Write);
    openDataFile(g, replacing, kept.string(), DataFileMode::Write);
    const double v = 1.0;
    writeDataFile(g, unfinished, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&v, 1, 1));
    writeDataFile(g, replacing, DATA_FORMAT_ASCII, 1, 1, 1, 1, columnMajorBlock(&v, 1, 1));
    errorStop(g, ERR_CANNOT_WRITE_FILE);
  });
  EXPECT_EQ(r.status, EXIT_ERROR_STOP);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"done.dat", "kept.dat"}));
  EXPECT_EQ(test::readFile(kept), "as before\n");
}

}  // namespace
}  // namespace vorn
