// The turbulent NACA 0012 of the Spalart-Allmaras validation case (Mach 0.15,
// Reynolds number 6 million per chord, 300 K, nu~ three times the laminar
// kinematic viscosity in the free stream, fully turbulent) on C-grids of the
// classic family: lift, drag with its pressure and viscous parts and the
// suction peak against the published results of the 897 x 257 grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// Published results of the 897 x 257 grid (far-field point-vortex correction
// on): lift and drag at 10 degrees, drag at 0 degrees, the suction peak of
// the pressure coefficient at 10 degrees, lift at 15 degrees. The viscous
// part of the drag at 0 degrees is the integral of the published skin
// friction over both sides (the pressure part the rest).
constexpr double kClRef10 = 1.0909, kCdRef10 = 0.01231, kCdRef0 = 0.00819, kCpPeakRef10 = -5.6638;
constexpr double kClRef15 = 1.5461;
constexpr double kCdViscousRef0 = 0.00683, kCdPressureRef0 = kCdRef0 - kCdViscousRef0;

constexpr double kMach = 0.15, kTemp = 300.0, kPress = 1.0e5, kReynolds = 6.0e6;
const FlowState kStream = [] {
  const double rho = kPress / (AIR_R * kTemp);
  const double u = kMach * std::sqrt(AIR_GAMMA * AIR_R * kTemp);
  return FlowState{rho, u, 0.0, 0.0, kPress, AIR_GAMMA};
}();
const double kViscosity = kStream.rho * kStream.u / kReynolds;  // chord 1 m

// A C-grid of the family: `around` cells on the section, `wake` along each
// side of the wake cut, `outward` to the far field 500 chords away, the wall
// cells `wallSpacing` high, one slab of `across` cells.
BodyGridOptions airfoilGrid(int around, int wake, int outward, double wallSpacing, int across, int levels) {
  BodyGridOptions o;
  o.body = BodyShape::Naca0012;
  o.topology = BodyTopology::CGrid;
  o.around = around;
  o.wake = wake;
  o.outward = outward;
  o.across = across;
  o.farfield = 500.0;
  o.wallSpacing = wallSpacing;
  o.levels = levels;
  o.wallType = 70;  // no-slip wall
  return o;
}

struct AirfoilSettings {
  double attack = 10.0;  // degrees
  int cycle = 1;         // of "# MULTIGRID"
  int maxIter = 6000;
  double resTol = 1.0e-6;
  double limfac = 0.0;  // "LIMFAC"; 0: left out (the default)
  int startIter = 0;    // "STARTITER"
  double cfl = 5.0;     // the flow's "CFL"
  // Single-grid steps from the free stream whose solution the run then
  // continues (in cycles or on the single grid); 0: the run starts from the
  // free stream.
  int singleGridStart = 0;
  double precondCoef = 0.0;  // "PRECONDCOEF"; 0: left out (the default 1)
};

std::string airfoilInput(const AirfoilSettings& s) {
  const double a = s.attack * std::numbers::pi / 180.0;
  const FlowState& f = kStream;
  InputSection reference = referenceSection(f);
  reference.keys.insert(reference.keys.end(),
                        {{"VISCLAM", number(kViscosity)}, {"PRLAM", "0.72"}, {"PRTURB", "0.9"}});
  InputSection numerics = {"# NUMERICS",
                           {{"CFL", number(s.cfl)}, {"SMOOCF", "0.8"}, {"DISCR", "1"}, {"ORDER", "2"}, {"ENTROPY", "0.0"}}};
  if (s.limfac > 0.0) numerics.keys.push_back({"LIMFAC", number(s.limfac)});
  InputSection timestep = {"# TIMESTEP",
                           {{"FLOWTYPE", "0"},
                            {"MAXITER", number(s.maxIter)},
                            {"RESTOL", number(s.resTol)},
                            {"WRIITER", "1000000"},
                            {"PRNITER", "50"},
                            {"STARTITER", number(s.startIter)},
                            {"PRECONDON", "1"}}};
  if (s.precondCoef > 0.0) timestep.keys.push_back({"PRECONDCOEF", number(s.precondCoef)});
  return inputText(
      "Turbulent NACA 0012, Mach 0.15, Reynolds number 6e6 per chord, 300 K.",
      {reference,
       {"# FLOWMODEL", {{"MODEL", "1"}, {"MOVEGRID", "0"}}},
       {"# VISCMODEL", {{"MODEL", "0"}, {"REFTEMP", number(kTemp)}, {"SUTHCOEF", "110.4"}}},
       {"# TURBULENCE", {{"TURBMODEL", "2"}, {"TURBITER", "1"}}},
       numerics,
       timestep,
       {"# MULTIGRID", {{"START", "1"}, {"CYCLE", number(s.cycle)}}},
       {"# FORCES", {{"TYPE", "2"}}},
       kTextFormatsSection,
       {"# INITFLOW",
        {{"VELX", number(f.u * std::cos(a))},
         {"VELY", number(f.u * std::sin(a))},
         {"VELZ", "0.0"},
         {"PRESS", number(f.p)},
         {"DENS", number(f.rho)}}}});
}

std::string airfoilBoundaries(double attack) {
  return inputText("Free stream at the far field; adiabatic section.",
                   {{"# BC_FARF",
                     {{"MACH", number(kMach)},
                      {"ATTACK", number(attack)},
                      {"SLIP", "0.0"},
                      {"PRESS", number(kPress)},
                      {"TEMP", number(kTemp)},
                      {"TURBSA1", "3.0"},
                      {"EXTERNAL", "0"}}},
                    {"# BC_NOSLIP", {{"ADIABAT", "1"}, {"COMPFORCE", "1"}, {"EXTERNAL", "0"}}}});
}

struct AirfoilResult {
  RunResult result;
  std::vector<ConvergenceLine> lines;
  double cl = 0.0, cd = 0.0, cdPressure = 0.0, cdViscous = 0.0, cpPeak = 0.0;
  bool ok() const { return result.status == 0 && !lines.empty(); }
  double logResDens() const { return lines.back().values.at(0); }
  double logResTurb() const { return lines.back().values.at(1); }
};

// Force coefficients from the last line of the convergence file (total wall
// force, then its viscous part), the suction peak from the wall pressure of
// the final solution (mean of the wall cell and its dummy cell).
void readResult(const fs::path& dir, const BodyGridOptions& o, const GridBlock& b, double attack, AirfoilResult& r) {
  std::vector<ConvergenceLine> file;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("_rconv") != std::string::npos) file = convergenceLines(readFile(e.path()));
  if (file.empty()) return;
  const std::vector<double>& v = file.back().values;  // res-dens, res-turb, force, viscous force, mass flows
  const double span = b.c[2][b.at(0, 0, b.nk)] - b.c[2][b.at(0, 0, 0)];
  const double q = 0.5 * kStream.rho * kStream.u * kStream.u * span;
  const double a = attack * std::numbers::pi / 180.0;
  auto drag = [&](double fx, double fy) { return (fx * std::cos(a) + fy * std::sin(a)) / q; };
  r.cl = (-v.at(2) * std::sin(a) + v.at(3) * std::cos(a)) / q;
  r.cd = drag(v.at(2), v.at(3));
  r.cdViscous = drag(v.at(5), v.at(6));
  r.cdPressure = r.cd - r.cdViscous;

  char iter[16];
  std::snprintf(iter, sizeof iter, "%06d", r.lines.back().iter);
  const RegionSolution s = readSolutionText(dir / (std::string("naca.rsoa_") + iter), 1, true).at(0);
  auto pressure = [&](long long c) {
    const double rho = s.cv[0][c], e = s.cv[4][c];
    const double m2 = s.cv[1][c] * s.cv[1][c] + s.cv[2][c] * s.cv[2][c] + s.cv[3][c] * s.cv[3][c];
    return (AIR_GAMMA - 1.0) * (e - 0.5 * m2 / rho);
  };
  const double qs = 0.5 * kStream.rho * kStream.u * kStream.u;
  r.cpPeak = 1e30;
  for (int i = o.wake + 1; i <= o.wake + o.around; ++i) {
    const double pw = 0.5 * (pressure(s.cell(i, 1, 1)) + pressure(s.cell(i, 0, 1)));
    r.cpPeak = std::min(r.cpPeak, (pw - kPress) / qs);
  }
}

// With VORN_AIRFOIL_CASES set to a directory, each run is made in a folder
// of it named after the grid and the settings, and kept there (case files,
// convergence file, last solution), so that it can be looked at or run again
// by hand with other settings; otherwise in a temporary folder.
fs::path keptCaseDir(const BodyGridOptions& o, const AirfoilSettings& s, const std::string& gridName) {
  const char* root = std::getenv("VORN_AIRFOIL_CASES");
  if (root == nullptr || *root == '\0') return {};
  char name[200];
  std::snprintf(name, sizeof name, "naca_%dx%d_%s_%gdeg_cycle%d_start%d_limfac%g", 2 * o.wake + o.around + 1,
                o.outward + 1, gridName.c_str(), s.attack, s.cycle, s.singleGridStart, s.limfac);
  const fs::path dir = fs::path(root) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The case on the grid of the family that o describes, or on `userGrid`, a
// grid of the same counts and patches (`gridName` names it in the kept
// folder's name).
AirfoilResult runAirfoil(const BodyGridOptions& o, const AirfoilSettings& s, const GridBlock* userGrid = nullptr,
                         const std::string& gridName = "") {
  TempDir temp;
  char family[32];
  std::snprintf(family, sizeof family, "wall%g", o.wallSpacing);
  const fs::path kept = keptCaseDir(o, s, userGrid != nullptr ? gridName : std::string(family));
  const fs::path dir = kept.empty() ? temp.path : kept;
  const GridBlock grid = userGrid != nullptr ? *userGrid : bodyGrid(o);
  writeBodyGridCase(dir, "naca", o, grid, kStream, airfoilInput(s), airfoilBoundaries(s.attack));
  AirfoilResult r;
  const RunResult prep = runProgram("vnprep", "naca 1", dir);
  if (prep.status != 0) {
    r.result = prep;
    return r;
  }
  if (s.singleGridStart > 0) {
    AirfoilSettings start = s;
    start.cycle = 0;
    start.maxIter = s.singleGridStart;
    start.resTol = 1.0e-30;
    start.singleGridStart = 0;
    writeFile(dir / "naca.rin", airfoilInput(start));
    const RunResult leg = runProgram("vnsolv", "naca 1", dir);
    if (leg.status != 0) {
      r.result = leg;
      return r;
    }
    AirfoilSettings cycles = s;
    cycles.startIter = s.singleGridStart;
    writeFile(dir / "naca.rin", airfoilInput(cycles));
  }
  r.result = runProgram("vnsolv", "naca 1", dir);
  r.lines = convergenceLines(r.result.out);
  if (r.ok()) readResult(dir, o, grid, s.attack, r);
  return r;
}

void report(const std::string& what, const AirfoilResult& r) {
  std::printf("%s: %d iterations, log res-dens %.2f, log res-turb %.2f, CL %.4f, CD %.5f (pressure %.5f, viscous "
              "%.5f), Cp peak %.3f\n",
              what.c_str(), r.lines.empty() ? 0 : r.lines.back().iter, r.lines.empty() ? 0.0 : r.logResDens(),
              r.lines.empty() ? 0.0 : r.logResTurb(), r.cl, r.cd, r.cdPressure, r.cdViscous, r.cpPeak);
  std::fflush(stdout);
}

bool longRunsWanted() {
  const char* e = std::getenv("VORN_LONG_VALIDATION");
  return e != nullptr && *e != '\0' && std::string(e) != "0";
}

// The two grids of the family that can be run here: 225 x 65 and 449 x 129
// nodes (128 and 256 cells on the section, 48 and 96 along each side of the
// wake cut, 64 and 128 outward), the wall cells 4e-6 and 2e-6 chords high
// (y+ about 1 and 0.5 at 10 degrees), two cells across the slab.
BodyGridOptions coarseGrid() { return airfoilGrid(128, 48, 64, 4.0e-6, 2, 1); }
BodyGridOptions fineGrid() { return airfoilGrid(256, 96, 128, 2.0e-6, 2, 1); }

struct AngleRuns {
  AirfoilResult coarse, fine;
};

// Both grids at one angle, run side by side.
AngleRuns runBothGrids(double attack, int maxIter) {
  AirfoilSettings s;
  s.attack = attack;
  s.cycle = 0;
  s.maxIter = maxIter;
  s.resTol = 1.0e-6;
  auto coarse = std::async(std::launch::async, [&] { return runAirfoil(coarseGrid(), s); });
  AngleRuns r;
  r.fine = runAirfoil(fineGrid(), s);
  r.coarse = coarse.get();
  return r;
}

void expectConverged(const AirfoilResult& r) {
  ASSERT_TRUE(r.ok()) << r.result.out;
  EXPECT_LE(r.logResDens(), -6.0);
  EXPECT_LE(r.logResTurb(), -5.0);
}

// Label validation: the coarse grid at 10 degrees in W-cycles over three
// grid levels (four cells across the slab, one on the coarsest level), the
// model at its default CFL number, some four minutes of one core. Lift and
// drag settle within 0.1 % in some 400 cycles, while the density residual
// falls by four orders. The model's residual falls slowly, limited by the
// thin wake cells where the diffusion of nu~ sets the time step; checked
// here only for the steady fall that a model CFL number beyond its stage
// set's stability (10 with the default smoothing) loses: there the model
// ends in a limit cycle near 10^-0.2 of its start. The forces are checked
// against bands that hold this grid's error at the default limiter constant,
// measured on it: CL 4 % below and CD 40 % above the published values (its
// viscous part 0.0056, the 449 x 129 grid's 0.0061), the suction peak 5 %
// short. Most of it is the limiter's, which flattens the suction peak on
// this grid: with "LIMFAC" 1000 the single grid gives CL 2 % below and CD
// 14 % above.
TEST(TurbulentAirfoil, CoarseGridInWCycles) {
  AirfoilSettings s;
  s.attack = 10.0;
  s.cycle = 2;
  s.maxIter = 500;
  s.resTol = 1.0e-30;
  const AirfoilResult r = runAirfoil(airfoilGrid(128, 48, 64, 4.0e-6, 4, 3), s);
  report("10 degrees, 225 x 65, 500 W-cycles", r);
  ASSERT_TRUE(r.ok()) << r.result.out;
  EXPECT_LE(r.logResDens(), -3.5);
  EXPECT_LE(r.logResTurb(), -0.7);
  EXPECT_NEAR(r.cl / kClRef10, 0.96, 0.025);
  EXPECT_NEAR(r.cd / kCdRef10, 1.40, 0.08);
  EXPECT_NEAR(r.cdViscous / 0.0061, 1.0, 0.12);
  EXPECT_NEAR(r.cpPeak / kCpPeakRef10, 0.95, 0.04);
}

// Label validation-long (several hours here): residuals down 6 orders (flow)
// and 5 (model) on both grids; on 449 x 129 the lift within 1 % and the drag
// within 8 % of the published values at 10 degrees, the drag within 4 % at
// 0 degrees; every error smaller on the finer grid: lift, drag and suction
// peak at 10 degrees, drag and its pressure and viscous parts at 0 degrees
// (where the published skin friction gives the split).
TEST(TurbulentAirfoilLong, Naca0012OnTwoGrids) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const AngleRuns ten = runBothGrids(10.0, 60000);
  report("10 degrees, 225 x 65", ten.coarse);
  report("10 degrees, 449 x 129", ten.fine);
  const AngleRuns zero = runBothGrids(0.0, 60000);
  report("0 degrees, 225 x 65", zero.coarse);
  report("0 degrees, 449 x 129", zero.fine);
  for (const AirfoilResult* r : {&ten.coarse, &ten.fine, &zero.coarse, &zero.fine}) expectConverged(*r);

  EXPECT_NEAR(ten.fine.cl / kClRef10, 1.0, 0.01);
  EXPECT_NEAR(ten.fine.cd / kCdRef10, 1.0, 0.08);
  EXPECT_NEAR(zero.fine.cd / kCdRef0, 1.0, 0.04);
  auto shrinks = [](double coarse, double fine, double ref, const char* what) {
    EXPECT_LT(std::abs(fine - ref), std::abs(coarse - ref)) << what << ": " << coarse << " then " << fine
                                                            << " against " << ref;
  };
  shrinks(ten.coarse.cl, ten.fine.cl, kClRef10, "CL at 10 degrees");
  shrinks(ten.coarse.cd, ten.fine.cd, kCdRef10, "CD at 10 degrees");
  shrinks(ten.coarse.cpPeak, ten.fine.cpPeak, kCpPeakRef10, "suction peak at 10 degrees");
  shrinks(zero.coarse.cd, zero.fine.cd, kCdRef0, "CD at 0 degrees");
  shrinks(zero.coarse.cdPressure, zero.fine.cdPressure, kCdPressureRef0, "pressure drag at 0 degrees");
  shrinks(zero.coarse.cdViscous, zero.fine.cdViscous, kCdViscousRef0, "viscous drag at 0 degrees");
}

// The high-lift case at 15 degrees on the 225 x 65 grid with wall cells
// wallSpacing high (the family's, or userGrid), single grid against W-cycles
// over three levels, side by side. Both start from the free stream, or the
// cycles alone, after singleGridStart single-grid steps; precondCoef is the
// preconditioning's "PRECONDCOEF" (0: left at its default). Checks: both
// four orders down, never a not-a-number, the drag positive, lift and drag
// within 1 % of each other; returns the single grid's lift.
double expectHighLiftCyclesMatchSingleGrid(double wallSpacing, int singleGridStart, const std::string& label,
                                           bool bothStart = false, const GridBlock* userGrid = nullptr,
                                           double precondCoef = 0.0) {
  const BodyGridOptions o = airfoilGrid(128, 48, 64, wallSpacing, 4, 3);
  AirfoilSettings single;
  single.attack = 15.0;
  single.cycle = 0;
  single.maxIter = 8000;
  single.resTol = 3.0e-5;
  single.limfac = 1000.0;
  single.precondCoef = precondCoef;
  if (bothStart) single.singleGridStart = singleGridStart;
  AirfoilSettings cycles = single;
  cycles.cycle = 2;
  cycles.singleGridStart = singleGridStart;
  cycles.maxIter = singleGridStart + 3000;
  auto w = std::async(std::launch::async, [&] { return runAirfoil(o, cycles, userGrid, "usergrid"); });
  const AirfoilResult sg = runAirfoil(o, single, userGrid, "usergrid");
  const AirfoilResult mg = w.get();
  const std::string start = singleGridStart > 0 ? " after " + std::to_string(singleGridStart) + " single-grid steps" : "";
  report("15 degrees, 225 x 65, " + label + ", single grid" + (bothStart ? start : ""), sg);
  report("15 degrees, 225 x 65, " + label + ", W-cycles" + start, mg);
  for (const AirfoilResult* r : {&sg, &mg}) {
    EXPECT_TRUE(r->ok()) << r->result.out;
    if (!r->ok()) return 0.0;
    EXPECT_TRUE(std::isfinite(r->cl) && std::isfinite(r->cd));
    EXPECT_GT(r->cd, 0.0);
    EXPECT_LE(r->logResDens(), -4.0);
  }
  EXPECT_NEAR(mg.cl / sg.cl, 1.0, 0.01);
  EXPECT_NEAR(mg.cd / sg.cd, 1.0, 0.01);
  return sg.cl;
}

// Label validation-long (some twenty minutes of two cores): 15 degrees on the
// 225 x 65 grid, near the maximum lift (the published upper surface
// separates at 91 % chord), the model at its default CFL number. The flow is
// smooth and subsonic, so the limiter is kept out of it ("LIMFAC" 1000): at
// the default the limiter flattens the suction peak, where this grid's cells
// along the wall differ by a good part of the free-stream speed, and both the
// single grid and the cycles settle near CL 1.27 with the upper surface
// separated from half chord, the residual stalled near 10^-1.1 on the single
// grid and near 10^-1.8 in the cycles. W-cycles over three levels (four
// cells across) must reach the single grid's solution on the same grid: lift
// and drag within 1 % of it, the flow residual down four orders in both runs,
// which run side by side, never a not-a-number on the way.
TEST(TurbulentAirfoilLong, HighLiftWCyclesMatchSingleGrid) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const double cl = expectHighLiftCyclesMatchSingleGrid(4.0e-6, 0, "wall cells 4e-6");
  // The attached state of this grid, not the separated one.
  EXPECT_NEAR(cl / kClRef15, 0.94, 0.02);
}

// Label validation-long (20 minutes of two cores): the same case on a grid of
// the family with wall cells 1.5e-6 chords high. From the free stream the
// W-cycles leave the attached state here (from cycle 100 on the lift swings
// between 0.3 and 1.2 and the model's residual climbs to 10^2), as the model,
// stepped once per cycle on the finest level, lags the flow's start; the
// single grid keeps both in step. So the cycles continue the single grid's
// solution after 1750 steps (its residual then near 10^-3, the lift within
// 1 % of its final value), and must reach the single grid's lift and drag
// within 1 %, both runs four orders down, the drag positive, the attached
// state's lift (0.94 of the published value on this grid, as with wall
// cells 4e-6 high). Measured: single grid CL 1.4513, CD 0.02770 after 5425
// steps; W-cycles CL 1.4503, CD 0.02770 after 808 cycles.
TEST(TurbulentAirfoilLong, HighLiftThinWallCellsCyclesAfterSingleGridStart) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const double cl = expectHighLiftCyclesMatchSingleGrid(1.5e-6, 1750, "wall cells 1.5e-6");
  EXPECT_NEAR(cl / kClRef15, 0.94, 0.02);
}

// A grid brought by a user, kept beside the source tree (in the shared grids
// folder next to the repository): a C-grid of the NACA 0012 of the tests'
// counts and patches (225 x 65 x 5 nodes, the wake cut i 1 to 48 against 224
// to 177), its wall cells 1.5e-6 chords high but growing slowly off the wall
// (1.15 per cell, 1.57 at the far field), so that 40 of its 64 layers lie
// within 0.06 chords of the wall, where the family's reach 0.5.
fs::path sharedGridFile(const std::string& name) {
  return fs::path(VORN_SOURCE_DIR).parent_path() / "shared" / "grids" / name;
}

// Label validation-long (some 35 minutes of two cores): the high-lift case
// on that grid, started as the reference advises: the single grid from the
// free stream for 1750 steps at the flow's CFL number 5 with "LIMFAC" 1000
// and the preconditioning's "PRECONDCOEF" 3; from there both the single grid
// and W-cycles over three levels continue its solution. Both must reach four
// orders down, never a not-a-number, the drag positive, and the cycles the
// single grid's lift and drag within 1 %. At the default "PRECONDCOEF" 1 the
// start stops with error 90 near step 130 on this grid, and after a slower
// start (800 steps at CFL 3) the W-cycles leave the attached state.
// Measured (34 minutes of two cores): W-cycles CL 1.4812, CD 0.02712 after
// 1333 cycles; the single grid CL 1.4817, CD 0.02715 after 4505 steps.
TEST(TurbulentAirfoilLong, HighLiftOnAUsersGridCyclesAfterSingleGridStart) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const fs::path gz = sharedGridFile("naca0012-225x65-wall1.5e-6.x.gz");
  if (!fs::exists(gz)) GTEST_SKIP() << "the user's grid " << gz.string() << " is absent";
  TempDir unpacked;
  ASSERT_EQ(run("gzip -dc '" + gz.string() + "' > user.x", unpacked.path).status, 0);
  const std::vector<GridBlock> blocks = readPlot3d(unpacked.path / "user.x");
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].ni, 224);
  ASSERT_EQ(blocks[0].nj, 64);
  ASSERT_EQ(blocks[0].nk, 4);
  expectHighLiftCyclesMatchSingleGrid(1.5e-6, 1750, "a user's grid, wall cells 1.5e-6", true, &blocks[0], 3.0);
}

}  // namespace
}  // namespace vorn::test
