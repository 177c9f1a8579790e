// Geometric conservation: uniform flow through a grid that moves keeps its
// state, whatever the motion, as long as the swept volumes of the faces add up
// to the change of every cell's volume. A box in uniform Mach 0.5 flow,
// farfield all round, its boundary moved by the test's deformation provider
// at every physical time step of an explicit or a dual-time run; the moved
// grids are saved with their times and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "RunInChild.h"
#include "TestUtil.h"
#include "solver/gridmotion/MotionCases.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

const Vec3 kVelocity{20.0, -10.0, 5.0};  // of the rigid translation [m/s]

struct MotionRun {
  const char* name;
  const char* solverType;  // 1 explicit, 2 dual time stepping
  const char* motionType;  // 0 local, 1 global scheme
  bool rigid;              // rigid translation, or a breathing box
};

class MovingGridFreeStream : public ::testing::TestWithParam<MotionRun> {};

// The whole run in a child process (the drivers keep their counters for the
// process), with the console output returned.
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

// Displacement over one step of the boundary node (i, j, k) of the box of
// lengths L = (1.2, 0.7, 0.6) m: a rigid translation at kVelocity, or a box
// whose i-max and j-max faces move outwards at a speed that varies along them,
// so that the cells change shape and volume.
Vec3 boundaryStep(const Region& reg, int i, int j, int k, double dt, bool rigid) {
  if (rigid) return {kVelocity[0] * dt, kVelocity[1] * dt, kVelocity[2] * dt};
  const Level& l = levelOf(reg, 1);
  const double x = double(i - 1) / l.icells, y = double(j - 1) / l.jcells, z = double(k - 1) / l.kcells;
  return {30.0 * dt * x * (1.0 + 0.5 * std::sin(3.0 * y) * z), 15.0 * dt * y * (1.0 + x * x), 0.0};
}

TEST_P(MovingGridFreeStream, KeepsTheUniformState) {
  const MotionRun c = GetParam();
  TempDir dir;
  BoxOptions o;
  o.unsteady = true;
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
  deformation = boundaryDisplacement({1, 1, 1, 1, 1, 1}, [&](const Region& reg, int i, int j, int k, double dt) {
    return boundaryStep(reg, i, j, k, dt, c.rigid);
  });

  const RunResult r = runSolver(dir.path);
  ASSERT_EQ(r.status, 99) << r.out;  // the run came back normally

  for (const char* t : {"5.00000E-05", "1.00000E-04"}) {
    SCOPED_TRACE(t);
    const double change =
        largestRelativeChange(readSolutionText(dir.path / ("box.rsoa_" + std::string(t)), 1), kBumpFreeStream);
    std::printf("%s, time %s: largest relative change of the state %.3e\n", c.name, t, change);
    EXPECT_LE(change, 1e-12);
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
  if (c.rigid) {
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
                         ::testing::Values(MotionRun{"explicitRigid", "1", "0", true},
                                           MotionRun{"explicitRigidGlobal", "1", "1", true},
                                           MotionRun{"dualTimeRigid", "2", "0", true},
                                           MotionRun{"explicitBreathing", "1", "0", false},
                                           MotionRun{"explicitBreathingGlobal", "1", "1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn::test
