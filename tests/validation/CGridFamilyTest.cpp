// Multigrid W-cycles on a C-grid family that the tests' own body grids do not
// come from: the algebraic NACA 0012 grids of gridgen/naca_cgrid.py (wall cells
// 10 times longer than high at mid-chord, far field at 100 chords, the wake
// cut a connection of the region with itself), read through plt3dvorn3d's
// PLOT3D format as a user's grid is. Inviscid, Mach 0.5 and 0.8 at 1.25
// degrees, from the free stream, at the defaults (CFL 3, no residual
// smoothing, K4INV 128) and with residual smoothing (CFL 4, SMOOCF 0.5).
// The cycles at the defaults stalled near -2 in a saw-tooth along the wall
// before the finest level's step was held at CFL 2.4; CFL 6 with SMOOCF 0.6
// and K4INV 64 diverged on this family. The same dissipation gives the same
// lift whatever the settings of the iteration. The O-grids of
// gridgen/naca_ogrid.py (the same body points and lines, i-min and i-max
// meeting behind the trailing edge) are measured the same way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

struct Member {
  const char* name;
  int body, wake, outward;  // wake 0: an O-grid of gridgen/naca_ogrid.py, body cells around
  double wallCell;          // chords
};

struct Settings {
  const char* name;
  double cfl, smoocf, k4inv;
};

constexpr Settings kDefaults{"defaults", 3.0, -1.0, 128.0};
constexpr Settings kSmoothed{"CFL 4, SMOOCF 0.5", 4.0, 0.5, 128.0};

// Figures of a converged inviscid C-grid solution, from the cells of the
// first plane across the slab.
struct Field {
  double upperShock = 0.0, lowerShock = 0.0;  // chords: the largest pressure rise between wall cells
  double enthalpyError = 0.0;  // largest |H / H_inf - 1| from 0.02 to 0.1 chords of the trailing edge
};

struct Result {
  int iterations = 0;  // to five orders; 0: not reached
  double lift = 0.0;   // force normal to the free stream [N]
  double drag = 0.0;   // force along the free stream [N]
  double massIn = 0.0, massOut = 0.0;
  Field field;
  std::string out;
};

// The member's grid written into dir by the grid generator, as a PLOT3D file.
GridBlock familyGrid(const Member& m, const std::filesystem::path& dir) {
  const std::string counts = m.wake > 0 ? std::to_string(m.body) + " " + std::to_string(m.wake) : std::to_string(m.body);
  const std::string cmd = std::string("PYTHONPATH='") + VORN_SOURCE_DIR +
                          "' PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m gridgen." +
                          (m.wake > 0 ? "naca_cgrid " : "naca_ogrid ") + counts + " " + std::to_string(m.outward) +
                          " --wall-cell " + std::to_string(m.wallCell) + " --far-field 100 --case grid";
  const RunResult r = run(cmd, dir);
  if (r.status != 0) throw std::runtime_error("cannot write the grid:\n" + r.out);
  return readPlot3d(dir / "grid.x").at(0);
}

// The shock positions and the total-enthalpy error of a C-grid member's
// solution. The body's cells follow the wake's lower side: the lower surface
// from the trailing edge to the leading edge, then the upper one back.
Field fieldFigures(const Member& m, const GridBlock& grid, const RegionSolution& sol, const FlowState& inf) {
  auto centre = [&](int i, int j, int c) {  // 1-based cell of the first plane
    double sum = 0.0;
    for (int b = 0; b < 8; ++b) sum += grid.c[c][grid.at(i - 1 + (b & 1), j - 1 + ((b >> 1) & 1), (b >> 2) & 1)];
    return sum / 8.0;
  };
  auto pressure = [&](int i, int j) {
    const long long n = sol.cell(i, j, 1);
    const double rho = sol.cv[0][n], mu = sol.cv[1][n], mv = sol.cv[2][n], mw = sol.cv[3][n];
    return (inf.gamma - 1.0) * (sol.cv[4][n] - 0.5 * (mu * mu + mv * mv + mw * mw) / rho);
  };
  Field f;
  const int lowerTe = m.wake + 1, upperLe = m.wake + m.body / 2 + 1, upperTe = m.wake + m.body;
  double rise = 0.0;
  for (int i = upperLe; i < upperTe; ++i) {  // downstream: i rising
    const double x = 0.5 * (centre(i, 1, 0) + centre(i + 1, 1, 0));
    if (x > 0.3 && x < 0.9 && pressure(i + 1, 1) - pressure(i, 1) > rise) {
      rise = pressure(i + 1, 1) - pressure(i, 1);
      f.upperShock = x;
    }
  }
  rise = 0.0;
  for (int i = upperLe - 1; i > lowerTe; --i) {  // downstream: i falling
    const double x = 0.5 * (centre(i, 1, 0) + centre(i - 1, 1, 0));
    if (x > 0.15 && x < 0.7 && pressure(i - 1, 1) - pressure(i, 1) > rise) {
      rise = pressure(i - 1, 1) - pressure(i, 1);
      f.lowerShock = x;
    }
  }
  const auto cv = inf.cv();
  const double hInf = (cv[4] + inf.p) / cv[0];
  for (int j = 1; j <= sol.nj; ++j)
    for (int i = 1; i <= sol.ni; ++i) {
      const double d = std::hypot(centre(i, j, 0) - 1.0, centre(i, j, 1));
      if (d < 0.02 || d >= 0.1) continue;
      const double h = (sol.cv[4][sol.cell(i, j, 1)] + pressure(i, j)) / sol.cv[0][sol.cell(i, j, 1)];
      f.enthalpyError = std::max(f.enthalpyError, std::abs(h / hInf - 1.0));
    }
  return f;
}

// W-cycles from the free stream until the density residual has fallen five
// orders (at most maxIter cycles), on the member's grid or on a grid of its
// counts given by the caller.
Result runMember(const Member& m, const FreeStream& flow, const Settings& s, int maxIter,
                 const GridBlock* given = nullptr) {
  TempDir dir;
  BodyGridOptions o;
  o.topology = m.wake > 0 ? BodyTopology::CGrid : BodyTopology::OGrid;
  o.around = m.body;
  o.wake = m.wake;
  o.outward = m.outward;
  o.wallType = flow.reynolds > 0.0 ? 70 : 60;
  OGridCase c;
  c.flow = flow;
  c.cfl = s.cfl;
  c.smoocf = s.smoocf;
  c.cycle = 2;
  c.mgSmoocf = 0.1;  // the default of # MULTIGRID
  std::string input = oGridInput(c);
  setInputKey(input, "K4INV", std::to_string(s.k4inv));
  setInputKey(input, "MAXITER", std::to_string(maxIter));
  setInputKey(input, "RESTOL", "1.0e-5");
  setInputKey(input, "PRNITER", "10");
  const GridBlock grid = given != nullptr ? *given : familyGrid(m, dir.path);
  writeBodyGridCase(dir.path, "naca", o, grid, c.flow.state(), input, oGridBoundaryInput(c.flow));
  Result r;
  const RunResult run = vnsolv(dir.path, "naca");
  r.out = run.out;
  const std::vector<ConvergenceLine> lines = convergenceLines(run.out);
  if (run.status != 0 || lines.empty()) return r;
  const ConvergenceLine& last = lines.back();
  if (last.logRes <= -5.0) r.iterations = last.iter;
  const double a = flow.attack * std::numbers::pi / 180.0;
  r.lift = last.values.at(2) * std::cos(a) - last.values.at(1) * std::sin(a);
  r.drag = last.values.at(1) * std::cos(a) + last.values.at(2) * std::sin(a);
  r.massIn = last.values.at(4);
  r.massOut = last.values.at(5);
  if (m.wake > 0 && flow.reynolds == 0.0) {
    char name[32];
    std::snprintf(name, sizeof name, "naca.rsoa_%06d", last.iter);
    r.field = fieldFigures(m, grid, readSolutionText(dir.path / name, 1).at(0), flow.state());
  }
  return r;
}

// Both settings on one member at both Mach numbers, four runs side by side;
// the results at the defaults, Mach 0.5 and 0.8.
std::array<Result, 2> checkMember(const Member& m, int maxIter) {
  const double machs[] = {0.5, 0.8};
  const Settings* settings[] = {&kDefaults, &kSmoothed};
  std::vector<std::future<Result>> runs;
  for (double mach : machs)
    for (const Settings* s : settings)
      runs.push_back(std::async(std::launch::async, [&m, mach, s, maxIter] { return runMember(m, {mach, 1.25}, *s, maxIter); }));
  int n = 0;
  std::array<Result, 2> atDefaults;
  for (double mach : machs) {
    Result r[2];
    for (Result& x : r) x = runs[n++].get();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(::testing::Message() << m.name << ", Mach " << mach << ", " << settings[i]->name << "\n"
                                        << r[i].out.substr(r[i].out.size() > 3000 ? r[i].out.size() - 3000 : 0));
      EXPECT_GT(r[i].iterations, 0) << "five orders not reached in " << maxIter << " W-cycles";
      EXPECT_NEAR(r[i].massOut / r[i].massIn, 1.0, 1e-4);
    }
    SCOPED_TRACE(::testing::Message() << m.name << ", Mach " << mach << ": W-cycles to five orders " << r[0].iterations
                                      << ", " << r[1].iterations << "; lift " << r[0].lift << ", " << r[1].lift
                                      << " N");
    EXPECT_NEAR(r[1].lift / r[0].lift, 1.0, 1e-3);  // the same discrete equations
    std::printf("%s, Mach %g: W-cycles to five orders %d (defaults), %d (CFL 4, SMOOCF 0.5); lift %.6g, %.6g N; drag "
                "%.6g, %.6g N\n",
                m.name, mach, r[0].iterations, r[1].iterations, r[0].lift, r[1].lift, r[0].drag, r[1].drag);
    atDefaults[mach == machs[0] ? 0 : 1] = r[0];
  }
  return atDefaults;
}

TEST(CGridFamily, WCyclesAtTheDefaultsAndTheAdvisedSettingsConverge) {
  checkMember({"192 x 64, wall cells 2e-3", 128, 32, 64, 2.0e-3}, 2000);
}

// W-cycles without residual smoothing above CFL 3: the coarse levels step at
// the CFL number given, the finest at CFL 2.4 with the upwind set. While the
// finest level took that step only up to CFL 3, CFL 3.2 ended in NaN (at
// Mach 0.5 at cycle 18). Up to 3.4, the limit the reference states, they
// converge, to the lift of the same equations (3.6 diverges here at Mach 0.8,
// 3.5 on a user's grid of 768 x 256 cells).
TEST(CGridFamily, WCyclesWithoutSmoothingConvergeUpToCfl34) {
  const Member m{"192 x 64, wall cells 2e-3", 128, 32, 64, 2.0e-3};
  struct Run {
    double mach, cfl;
  };
  const Run runs[] = {{0.5, 3.2}, {0.5, 3.4}, {0.8, 3.4}};
  std::vector<std::future<Result>> started;
  for (const Run& x : runs)
    started.push_back(std::async(std::launch::async, [&m, x] {
      return runMember(m, {x.mach, 1.25}, Settings{"no smoothing", x.cfl, -1.0, 128.0}, 600);
    }));
  Result r[3];
  for (int n = 0; n < 3; ++n) {
    r[n] = started[static_cast<std::size_t>(n)].get();
    SCOPED_TRACE(::testing::Message() << "Mach " << runs[n].mach << ", CFL " << runs[n].cfl << "\n"
                                      << r[n].out.substr(r[n].out.size() > 3000 ? r[n].out.size() - 3000 : 0));
    EXPECT_GT(r[n].iterations, 0) << "five orders not reached in 600 W-cycles";
    EXPECT_NEAR(r[n].massOut / r[n].massIn, 1.0, 1e-4);
  }
  EXPECT_NEAR(r[1].lift / r[0].lift, 1.0, 1e-3) << r[0].lift << " N, " << r[1].lift << " N";
}

// The O-grid of the same size (192 cells around the body, few behind the
// trailing edge).
TEST(OGridFamily, WCyclesAtTheDefaultsAndTheAdvisedSettingsConverge) {
  checkMember({"O-grid 192 x 64, wall cells 2e-3", 192, 0, 64, 2.0e-3}, 2000);
}

// Laminar flow at Mach 0.5, 0 degrees, Reynolds number 5000 (no-slip wall):
// both settings converge to the same pressure drag on the O-grid.
TEST(OGridFamily, LaminarWCyclesConverge) {
  const Member m{"O-grid 192 x 64, wall cells 2e-3", 192, 0, 64, 2.0e-3};
  const FreeStream flow{0.5, 0.0, 5000.0};
  std::future<Result> runs[] = {
      std::async(std::launch::async, [&] { return runMember(m, flow, kDefaults, 1000); }),
      std::async(std::launch::async, [&] { return runMember(m, flow, kSmoothed, 1000); })};
  const Result r[2] = {runs[0].get(), runs[1].get()};
  for (const Result& x : r) {
    SCOPED_TRACE(x.out.substr(x.out.size() > 3000 ? x.out.size() - 3000 : 0));
    EXPECT_GT(x.iterations, 0) << "five orders not reached in 1000 W-cycles";
    EXPECT_NEAR(x.massOut / x.massIn, 1.0, 1e-4);
  }
  EXPECT_NEAR(r[1].drag / r[0].drag, 1.0, 1e-3) << r[0].drag << " N, " << r[1].drag << " N";
}

// The two finer members, some hours of processor time.
bool longRunsWanted() {
  const char* e = std::getenv("VORN_LONG_VALIDATION");
  return e != nullptr && std::string(e) != "0";
}

// The family against the published grid-converged answer of this case
// (Vassberg and Jameson, J. Aircraft 47(4), 2010: CL 0.3517 and CD 0.0226 at
// Mach 0.8; no drag at Mach 0.5). The far field at 100 chords keeps CL
// somewhat below it: on a family of this kind a far field at 400 chords
// raised CL by 0.6 %. The drag at Mach 0.5 is the scheme's error at the slip
// wall (EXTRAPOL 0), first order. The total enthalpy is exact but for the
// scheme's error: in the cells at the corner of the sharp trailing edge it
// stays 0.3 % off on every grid (and is carried down the wake), at a given
// distance from the edge it falls with the grid.
TEST(CGridFamilyLong, WCyclesConvergeOnTheFinerMembersToThePublishedAnswer) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const std::array<Result, 2> r[3] = {checkMember({"192 x 64, wall cells 2e-3", 128, 32, 64, 2.0e-3}, 2000),
                                      checkMember({"384 x 128, wall cells 1e-3", 256, 64, 128, 1.0e-3}, 4000),
                                      checkMember({"768 x 256, wall cells 5e-4", 512, 128, 256, 5.0e-4}, 8000)};
  double cl[3], cd[3], cd05[3];
  for (int n = 0; n < 3; ++n) {
    const FlowState s08 = FreeStream{0.8, 1.25}.state(), s05 = FreeStream{0.5, 1.25}.state();
    const double q08 = 0.5 * s08.rho * (s08.u * s08.u + s08.v * s08.v);  // chord and slab 1 m
    const double q05 = 0.5 * s05.rho * (s05.u * s05.u + s05.v * s05.v);
    cl[n] = r[n][1].lift / q08;
    cd[n] = r[n][1].drag / q08;
    cd05[n] = r[n][0].drag / q05;
  }
  ::testing::Message figures;
  figures << "Mach 0.8: CL " << cl[0] << ", " << cl[1] << ", " << cl[2] << "; CD " << cd[0] << ", " << cd[1] << ", "
          << cd[2] << "; upper shock " << r[0][1].field.upperShock << ", " << r[1][1].field.upperShock << ", "
          << r[2][1].field.upperShock << "; lower shock " << r[0][1].field.lowerShock << ", "
          << r[1][1].field.lowerShock << ", " << r[2][1].field.lowerShock << "\nMach 0.5: CD " << cd05[0] << ", "
          << cd05[1] << ", " << cd05[2] << "; total enthalpy off by " << r[0][0].field.enthalpyError << ", "
          << r[1][0].field.enthalpyError << ", " << r[2][0].field.enthalpyError;
  std::printf("%s\n", figures.GetString().c_str());
  SCOPED_TRACE(figures);
  // Lift and drag settle with the grid, the finest within the far field's
  // share of the published values.
  EXPECT_LT(std::abs(cl[2] - cl[1]), std::abs(cl[1] - cl[0]));
  EXPECT_NEAR(cl[2] / 0.3517, 1.0, 0.015);
  EXPECT_NEAR(cd[2] / 0.0226, 1.0, 0.03);
  // The shocks stand still as the grid is refined.
  EXPECT_NEAR(r[2][1].field.upperShock, r[1][1].field.upperShock, 0.01);
  EXPECT_NEAR(r[2][1].field.lowerShock, r[1][1].field.lowerShock, 0.01);
  EXPECT_GT(r[1][1].field.upperShock, 0.6);
  EXPECT_LT(r[1][1].field.upperShock, 0.7);
  EXPECT_GT(r[1][1].field.lowerShock, 0.3);
  EXPECT_LT(r[1][1].field.lowerShock, 0.4);
  for (int n = 1; n < 3; ++n) {
    EXPECT_GT(cd05[n - 1] / cd05[n], 1.6);  // first order: 2 with each halving of the cells
    EXPECT_GT(r[n - 1][0].field.enthalpyError / r[n][0].field.enthalpyError, 2.0);
  }
}

// A user's C-grid of the finest member's counts, kept beside the source tree
// (the shared grids folder next to the repository): one plane of 769 x 257
// nodes (x, then y, i fastest), wall cells 5e-4 chords high, far field at 100
// chords, extruded over 4 cells of 0.638715 chords. In its far wake, 20 to 100
// chords behind the section and up to 2 chords below the wake cut, the cells
// are 2 chords long and 30 to 300 times longer than high, their j-lines 21 to
// 24 degrees off the normal of the cut (11 to 13 on the family's). There a
// wave across the cells grew from cycle to cycle under W-cycles at CFL 4 with
// SMOOCF 0.5 while the finest level stepped with the central set: at Mach
// 0.8 the residual fell to -3.49 at cycle 950 and rose again, 0.0027 decades
// a cycle, to near -0.7. Both settings must reach five orders and the same
// lift.
GridBlock usersPlaneGrid(const fs::path& gz, int nk, double dz) {
  TempDir unpacked;
  if (run("gzip -dc '" + gz.string() + "' > plane.txt", unpacked.path).status != 0)
    throw std::runtime_error("cannot unpack " + gz.string());
  std::istringstream in(readFile(unpacked.path / "plane.txt"));
  int ni1 = 0, nj1 = 0;
  in >> ni1 >> nj1;
  const std::size_t n = static_cast<std::size_t>(ni1) * nj1;
  std::vector<double> xy(2 * n);
  for (double& v : xy) in >> v;
  if (!in) throw std::runtime_error("short plane file " + gz.string());
  return makeBlock(ni1 - 1, nj1 - 1, nk, [&](int i, int j, int k) {
    const std::size_t p = static_cast<std::size_t>(j) * ni1 + i;
    return std::array<double, 3>{xy[p], xy[n + p], k * dz};
  });
}

TEST(CGridFamilyLong, UsersFinerGridConvergesAtBothSettings) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const fs::path gz = fs::path(VORN_SOURCE_DIR).parent_path() / "shared" / "grids" / "naca0012-cgrid-768x256-plane.txt.gz";
  if (!fs::exists(gz)) GTEST_SKIP() << "the user's grid " << gz.string() << " is absent";
  const Member m{"user's 768 x 256, wall cells 5e-4", 512, 128, 256, 5.0e-4};
  const GridBlock grid = usersPlaneGrid(gz, 4, 0.638715);
  ASSERT_EQ(grid.ni, 768);
  ASSERT_EQ(grid.nj, 256);
  const FreeStream flow{0.8, 1.25};
  std::future<Result> runs[] = {
      std::async(std::launch::async, [&] { return runMember(m, flow, kDefaults, 4000, &grid); }),
      std::async(std::launch::async, [&] { return runMember(m, flow, kSmoothed, 4000, &grid); })};
  const Result r[2] = {runs[0].get(), runs[1].get()};
  for (const Result& x : r) {
    SCOPED_TRACE(x.out.substr(x.out.size() > 3000 ? x.out.size() - 3000 : 0));
    EXPECT_GT(x.iterations, 0) << "five orders not reached in 4000 W-cycles";
    EXPECT_NEAR(x.massOut / x.massIn, 1.0, 1e-4);
  }
  std::printf("%s, Mach 0.8: W-cycles to five orders %d (defaults), %d (CFL 4, SMOOCF 0.5); lift %.6g, %.6g N\n",
              m.name, r[0].iterations, r[1].iterations, r[0].lift, r[1].lift);
  EXPECT_NEAR(r[1].lift / r[0].lift, 1.0, 1e-3);
}

TEST(OGridFamilyLong, WCyclesConvergeOnTheFinerMembers) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  checkMember({"O-grid 384 x 128, wall cells 1e-3", 384, 0, 128, 1.0e-3}, 4000);
  checkMember({"O-grid 768 x 256, wall cells 5e-4", 768, 0, 256, 5.0e-4}, 8000);
}

}  // namespace
}  // namespace vorn::test
