// Geometric conservation: uniform flow through a grid that moves keeps its
// state, whatever the motion, as long as the swept volumes of the faces add up
// to the change of every cell's volume that the time term assumes. A box in
// uniform Mach 0.5 flow, farfield all round, its boundary moved by the test's
// deformation provider at every physical time step of an explicit or a
// dual-time run (also turbulent); the moved grids are saved with their times
// and read back. A box whose interior oscillates while its boundary stays
// keeps a fluid at rest at rest. What depends on the moved nodes follows
// them: the wall distances of a translating wall, the geometry of a resting
// region next to a moving one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "Geometry.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "RunInChild.h"
#include "TestUtil.h"
#include "solver/gridmotion/MotionCases.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

const Vec3 kVelocity{20.0, -10.0, 5.0};  // of the rigid translation [m/s]

enum class Motion {
  Rigid,      // a rigid translation
  Breathing,  // two faces move outwards at a speed that varies along them
  Warping,    // all six faces wave back and forth, each node its own way
};

struct MotionRun {
  const char* name;
  const char* solverType;  // 1 explicit, 2 dual time stepping
  const char* motionType;  // 0 local, 1 global scheme
  Motion motion;
  bool turbulent = false;  // Navier-Stokes with the Spalart-Allmaras model
};

class MovingGridFreeStream : public ::testing::TestWithParam<MotionRun> {};

// The whole run in a child process, with the console output returned.
RunResult runSolver(const fs::path& dir) {
  return runInChild([&] {
    InDirectory in(dir);
    Global g;
    g.casename = "box";
    g.nProcs = 1;
    g.myProc = 0;
    g.verbLevel = 1;
    initFlowSolver(g);
    flowSolver(g, g.maxTime - g.physTime, g.maxIter - g.iter);
    endFlowSolver(g);
  });
}

// Displacement over the step from t to t + dt of the boundary node (i, j, k)
// of the box: a rigid translation at kVelocity; a box whose i-max and j-max
// faces move outwards at a speed that varies along them; or every boundary
// node on a path of its own, 1 mm times the sine of a period of 8e-5 s, so
// that the cells change shape and volume at a rate that varies in time.
Vec3 boundaryStep(const Region& reg, int i, int j, int k, double t, double dt, Motion motion) {
  const Level& l = levelOf(reg, 1);
  const double x = double(i - 1) / l.icells, y = double(j - 1) / l.jcells, z = double(k - 1) / l.kcells;
  switch (motion) {
    case Motion::Rigid: return {kVelocity[0] * dt, kVelocity[1] * dt, kVelocity[2] * dt};
    case Motion::Breathing:
      return {30.0 * dt * x * (1.0 + 0.5 * std::sin(3.0 * y) * z), 15.0 * dt * y * (1.0 + x * x), 0.0};
    case Motion::Warping: break;
  }
  const double w = 2.0 * M_PI / 8.0e-5;
  const double a = 1.0e-3 * (std::sin(w * (t + dt)) - std::sin(w * t));
  return {a * std::sin(3.0 * y + z), a * std::cos(2.0 * x * z), a * (x - 0.5) * (1.0 + y)};
}

// A provider of one region that knows the time of the step it is asked for.
Deformation timedDeformation(const std::array<int, 6>& faces,
                             std::function<Vec3(const Region&, int, int, int, double t, double dt)> disp) {
  auto time = std::make_shared<double>(0.0);
  return [=](Region& reg, std::array<int, 6>& faceDeformed, double dt, RealArray& xyz) {
    const double t = *time;
    boundaryDisplacement(faces, [&](const Region& r, int i, int j, int k, double) { return disp(r, i, j, k, t, dt); })(
        reg, faceDeformed, dt, xyz);
    *time += dt;
  };
}

// The working variable of the interior cells of a turbulent solution: its
// largest change against the value v0, relative to v0.
double largestTurbulenceChange(const std::vector<RegionSolution>& sol, double v0) {
  double worst = 0.0;
  for (const RegionSolution& r : sol)
    for (int k = 1; k <= r.nk; ++k)
      for (int j = 1; j <= r.nj; ++j)
        for (int i = 1; i <= r.ni; ++i) worst = std::max(worst, std::abs(r.turb[r.cell(i, j, k)] - v0) / v0);
  return worst;
}

TEST_P(MovingGridFreeStream, KeepsTheUniformState) {
  const MotionRun c = GetParam();
  TempDir dir;
  BoxOptions o;
  o.unsteady = true;
  if (c.turbulent)
    writeTurbulentBoxCase(dir.path, kCentralNumerics, o);
  else
    writeBoxCase(dir.path, kCentralNumerics, o);
  const fs::path rin = dir.path / "box.rin";
  editInput(rin, {{"MOVEGRID", "1"},
                  {"SOLVERTYPE", c.solverType},
                  {"TIMESTEP", "1.0e-5"},
                  {"MAXTIME", "1.0e-4"},
                  {"WRITIME", "5.0e-5"},
                  {"PRNTIME", "1.0e-5"}});
  std::string input = readFile(rin) + "# GRIDMOTION\nTYPE       " + c.motionType + "\nNITER      10\n#\n";
  addInputKey(input, "# TIMESTEP", "MAXSUBITER", "20");
  addInputKey(input, "# TIMESTEP", "TOLSUBITER", "1.0e-3");
  writeFile(rin, input);
  deformation = timedDeformation({1, 1, 1, 1, 1, 1}, [&](const Region& reg, int i, int j, int k, double t, double dt) {
    return boundaryStep(reg, i, j, k, t, dt, c.motion);
  });

  const RunResult r = runSolver(dir.path);
  ASSERT_EQ(r.status, 99) << r.out;  // the run came back normally

  double turb0 = 0.0;
  if (c.turbulent) turb0 = readSolutionText(dir.path / "box.rsoa_0.00000E+00", 1, true)[0].turb.at(0);
  for (const char* t : {"5.00000E-05", "1.00000E-04"}) {
    SCOPED_TRACE(t);
    const auto sol = readSolutionText(dir.path / ("box.rsoa_" + std::string(t)), 1, c.turbulent);
    const double change = largestRelativeChange(sol, kBumpFreeStream);
    std::printf("%s, time %s: largest relative change of the state %.3e\n", c.name, t, change);
    EXPECT_LE(change, 1e-12);
    if (c.turbulent) {
      const double turbChange = largestTurbulenceChange(sol, turb0);
      std::printf("%s, time %s: largest relative change of the working variable %.3e\n", c.name, t, turbChange);
      EXPECT_GT(turb0, 0.0);
      EXPECT_LE(turbChange, 1e-12);
    }
  }

  // The grids saved with the solutions; the one of 5e-5 s read back with
  // that start time.
  for (const char* t : {"5.00000E-05", "1.00000E-04"})
    ASSERT_TRUE(fs::exists(dir.path / ("box.rgra_" + std::string(t))));
  Region reg = makeRegion(12, 8, 8);
  allocateGeometry(reg, 1);
  reg.movingGrid = 1;
  Global g = makeGlobal({reg});
  g.casename = "box";
  g.inputDir = dir.path.string() + "/";
  g.flowType = 1;
  g.startTime = 5.0e-5;
  readGrid(g);
  EXPECT_EQ(g.physTime, 5.0e-5);
  if (c.motion == Motion::Rigid) {
    const GridBlock start = o.grid;
    const Region& moved = regionOf(g, 1);
    double worst = 0.0;
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j)
        for (int i = 1; i <= 13; ++i)
          for (int d = 0; d < 3; ++d) {
            const double x0 = start.c[d][static_cast<std::size_t>(start.at(i - 1, j - 1, k - 1))];
            const double x = levelOf(moved, 1).xyz(d + 1, nodeIndex(moved, 1, i, j, k));
            worst = std::max(worst, std::abs(x - (x0 + kVelocity[d] * 5.0e-5)));
          }
    EXPECT_LE(worst, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingGridFreeStream,
                         ::testing::Values(MotionRun{"explicitRigid", "1", "0", Motion::Rigid},
                                           MotionRun{"explicitRigidGlobal", "1", "1", Motion::Rigid},
                                           MotionRun{"dualTimeRigid", "2", "0", Motion::Rigid},
                                           MotionRun{"explicitBreathing", "1", "0", Motion::Breathing},
                                           MotionRun{"explicitBreathingGlobal", "1", "1", Motion::Breathing},
                                           MotionRun{"explicitWarping", "1", "0", Motion::Warping},
                                           MotionRun{"dualTimeBreathing", "2", "0", Motion::Breathing},
                                           MotionRun{"dualTimeBreathingGlobal", "2", "1", Motion::Breathing},
                                           MotionRun{"dualTimeWarping", "2", "0", Motion::Warping},
                                           MotionRun{"dualTimeWarpingGlobal", "2", "1", Motion::Warping},
                                           MotionRun{"dualTimeBreathingTurbulent", "2", "0", Motion::Breathing, true},
                                           MotionRun{"dualTimeWarpingTurbulentGlobal", "2", "1", Motion::Warping,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A box whose interior oscillates ---------------------------------------------------

struct OscillationRun {
  const char* name;
  const char* solverType;  // 1 explicit, 2 dual time stepping
  const char* motionType;  // 0 local, 1 global scheme
};

class OscillatingInterior : public ::testing::TestWithParam<OscillationRun> {};

// A Cartesian box of 12 x 8 x 8 cells of 0.1 m, fluid at rest, farfield at
// rest all round. Its boundary nodes slide within the box faces (and along
// its edges; the corners stay) on paths of amplitude 1 cm with a period of
// 1e-4 s, so the box itself stays where it is while its interior deforms back
// and forth, four periods long: nothing may change.
TEST_P(OscillatingInterior, KeepsTheFluidAtRest) {
  const OscillationRun c = GetParam();
  TempDir dir;
  BoxOptions o;
  o.grid = boxBlock(12, 8, 8, 0.1);
  o.unsteady = true;
  o.initial = FlowState{kBumpFreeStream.rho, 0.0, 0.0, 0.0, kBumpFreeStream.p, 1.4};
  o.mach = 0.0;
  writeBoxCase(dir.path, kCentralNumerics, o);
  const fs::path rin = dir.path / "box.rin";
  editInput(rin, {{"MOVEGRID", "1"},
                  {"SOLVERTYPE", c.solverType},
                  {"TIMESTEP", "1.0e-5"},
                  {"MAXTIME", "4.0e-4"},
                  {"WRITIME", "1.25e-4"},
                  {"PRNTIME", "1.0e-4"}});
  std::string input = readFile(rin) + "# GRIDMOTION\nTYPE       " + c.motionType + "\nNITER      10\n#\n";
  addInputKey(input, "# TIMESTEP", "MAXSUBITER", "20");
  addInputKey(input, "# TIMESTEP", "TOLSUBITER", "1.0e-3");
  writeFile(rin, input);

  const double w = 2.0 * M_PI / 1.0e-4;
  deformation = timedDeformation({1, 1, 1, 1, 1, 1}, [&](const Region& reg, int i, int j, int k, double t, double dt) {
    const Level& l = levelOf(reg, 1);
    const double x = double(i - 1) / l.icells, y = double(j - 1) / l.jcells, z = double(k - 1) / l.kcells;
    const double a = 0.01 * (std::sin(w * (t + dt)) - std::sin(w * t));
    Vec3 d{a * std::sin(M_PI * x) * (1.0 + y * z), a * std::sin(M_PI * y) * (x - 0.3 * z),
           a * std::sin(M_PI * z) * std::cos(x * y)};
    // Exactly tangential: no component across a face the node lies on.
    if (i == 1 || i == l.icells + 1) d[0] = 0.0;
    if (j == 1 || j == l.jcells + 1) d[1] = 0.0;
    if (k == 1 || k == l.kcells + 1) d[2] = 0.0;
    return d;
  });

  const RunResult r = runSolver(dir.path);
  ASSERT_EQ(r.status, 99) << r.out;

  const double momentumScale = o.initial.rho * 347.0;  // density times the speed of sound
  int saved = 0;
  double deformed = 0.0;
  for (const auto& e : fs::directory_iterator(dir.path)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("box.rsoa_", 0) != 0 || name == "box.rsoa_0.00000E+00") continue;
    ++saved;
    const double change = largestRelativeChange(readSolutionText(e.path(), 1), o.initial, momentumScale);
    std::printf("%s, %s: largest relative change of the state %.3e\n", c.name, name.c_str(), change);
    EXPECT_LE(change, 1e-12) << name;

    // How far the interior has moved in the grid saved with it.
    Region reg = makeRegion(12, 8, 8);
    allocateGeometry(reg, 1);
    reg.movingGrid = 1;
    Global g = makeGlobal({reg});
    g.casename = "box";
    g.inputDir = dir.path.string() + "/";
    g.flowType = 1;
    g.startTime = std::stod(name.substr(9));
    readGrid(g);
    const Region& moved = regionOf(g, 1);
    for (int k = 1; k <= 9; ++k)
      for (int j = 1; j <= 9; ++j)
        for (int i = 1; i <= 13; ++i)
          for (int d = 0; d < 3; ++d) {
            const double x0 = o.grid.c[d][static_cast<std::size_t>(o.grid.at(i - 1, j - 1, k - 1))];
            deformed = std::max(deformed, std::abs(levelOf(moved, 1).xyz(d + 1, nodeIndex(moved, 1, i, j, k)) - x0));
          }
  }
  EXPECT_GE(saved, 3);
  EXPECT_GT(deformed, 0.005);  // the interior did move
}

INSTANTIATE_TEST_SUITE_P(Cases, OscillatingInterior,
                         ::testing::Values(OscillationRun{"explicit", "1", "0"},
                                           OscillationRun{"explicitGlobal", "1", "1"},
                                           OscillationRun{"dualTime", "2", "0"},
                                           OscillationRun{"dualTimeGlobal", "2", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Wall distances of a moving wall ------------------------------------------------------

// The turbulent channel of 16 x 8 x 4 cells whose floor is a no-slip wall,
// translated rigidly by (5, 3, -2) cm in one step with both schemes: every
// cell of both grid levels keeps its squared wall distance.
TEST(MovingWall, TranslationKeepsTheWallDistances) {
  for (const char* scheme : {"0", "1"}) {
    SCOPED_TRACE(scheme);
    TempDir dir;
    writeTurbulentBumpCase(dir.path);
    editInput(dir.path / "bump.rin", {{"MOVEGRID", "1"}});
    writeFile(dir.path / "bump.rin",
              readFile(dir.path / "bump.rin") + "# GRIDMOTION\nTYPE       " + scheme + "\nNITER      5\n#\n");
    const RunResult r = runInChild([&] {
      InDirectory in(dir.path);
      Global g;
      g.casename = "bump";
      g.nProcs = 1;
      g.myProc = 0;
      g.verbLevel = 0;
      initFlowSolver(g);
      Region& reg = regionOf(g, 1);
      std::vector<RealArray> before;
      for (int lev = 1; lev <= g.nLevels; ++lev) before.push_back(levelOf(reg, lev).wallDist);
      g.deltaT = 1.0e-3;
      deformation = boundaryDisplacement({1, 1, 1, 1, 1, 1}, [](const Region&, int, int, int, double) {
        return Vec3{0.05, 0.03, -0.02};
      });
      if (g.gridMotionType != 0)
        moveGridGlobal(g);
      else
        moveGrid(g);
      double worst = 0.0, nearest = 1e30;
      for (int lev = 1; lev <= g.nLevels; ++lev) {
        const Level& l = levelOf(reg, lev);
        for (int k = 1; k <= l.kcells; ++k)
          for (int j = 1; j <= l.jcells; ++j)
            for (int i = 1; i <= l.icells; ++i) {
              const int n = cellIndex(reg, lev, i, j, k);
              const double d0 = before[static_cast<std::size_t>(lev - 1)](n);
              worst = std::max(worst, std::abs(l.wallDist(n) - d0) / d0);
              nearest = std::min(nearest, d0);
            }
      }
      std::printf("levels %d, nearest %.6e, worst %.6e\n", g.nLevels, nearest, worst);
    });
    ASSERT_EQ(r.status, 99) << r.out;
    int levels = 0;
    double nearest = 0.0, worst = 1.0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "levels %d, nearest %lf, worst %lf", &levels, &nearest, &worst), 3) << r.out;
    std::printf("scheme %s: largest relative change of a squared wall distance %.3e\n", scheme, worst);
    EXPECT_EQ(levels, 2);
    EXPECT_NEAR(nearest, 0.0025, 1e-12);  // half a cell of 0.1 m above the wall
    EXPECT_LE(worst, 1e-12);
  }
}

// ---- A region at rest next to a moving one ---------------------------------------------------

// The 12 x 8 x 6 block cut along i after cell 4 (two grid levels), region 1
// moving with its j-min face pushed into the block, region 2 at rest:
// its dummy nodes behind the connection are region 1's nodes, which moved.
// Its face vectors, volumes and cell centres, dummy cells included, are those
// computed afresh from its nodes.
TEST(RestingNeighbour, GeometryFollowsTheMovedDummyNodes) {
  for (int scheme : {0, 1}) {
    SCOPED_TRACE("scheme " + std::to_string(scheme));
    Global g = movingBlockCase(cutAlongI(2), distortedGrid(0.1, 0.08, 0.12, 0.4, 17), scheme);
    regionOf(g, 2).movingGrid = 0;
    const Region* r1 = &regionOf(g, 1);
    deformation = [r1](Region& reg, std::array<int, 6>& faces, double dt, RealArray& xyz) {
      const bool first = &reg == r1;
      boundaryDisplacement({0, 0, first ? 1 : 0, 0, 0, 0}, [first](const Region&, int i, int j, int k, double) {
        const double s = (i - 1) * (5 - i) / 4.0;  // 0 at both ends, at the connection too
        return first && j == 1 ? Vec3{0.01 * s, 0.02 * s * k / 7.0, -0.005 * s * (1 + k)} : Vec3{0.0, 0.0, 0.0};
      })(reg, faces, dt, xyz);
    };
    const Region start = regionOf(g, 2);
    g.deltaT = 1.0e-3;
    if (scheme != 0)
      moveGridGlobal(g);
    else
      moveGrid(g);

    Region fresh = regionOf(g, 2);
    computeFaceVectors(fresh, g.nLevels);
    computeVolumes(fresh, g.nLevels);
    computeCellCentres(fresh, g.nLevels);
    const Region& reg = regionOf(g, 2);
    double moved = 0.0;
    for (int lev = 1; lev <= 2; ++lev) {
      SCOPED_TRACE("level " + std::to_string(lev));
      const Level& l = levelOf(reg, lev);
      const Level& f = levelOf(fresh, lev);
      for (int n = firstCell(reg, lev); n <= lastCell(reg, lev); ++n) {
        ASSERT_EQ(l.vol(n), f.vol(n)) << n;
        for (int c = 1; c <= 3; ++c) {
          ASSERT_EQ(l.xyzCentre(c, n), f.xyzCentre(c, n)) << n;
          moved = std::max(moved, std::abs(l.xyzCentre(c, n) - levelOf(start, lev).xyzCentre(c, n)));
        }
      }
      for (const RealArray Level::*s : {&Level::si, &Level::sj, &Level::sk})
        for (std::size_t m = 0; m < (l.*s).size(); ++m) ASSERT_EQ((l.*s).data()[m], (f.*s).data()[m]) << m;
    }
    std::printf("scheme %d: largest move of a cell centre of the resting region %.3e m\n", scheme, moved);
    EXPECT_GT(moved, 1e-3);  // its dummy cells did move
  }
}

}  // namespace
}  // namespace vorn::test
