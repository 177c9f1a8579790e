// Laminar viscous flow at walls against theory, on cases built here: the
// skin friction and viscous drag of a flat plate against Blasius, a plane
// Poiseuille channel driven by a body force between isothermal walls, and the
// heat flux through a gas layer at rest between a cold and a warm wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "CaseFiles.h"

namespace vorn::test {
namespace {


namespace fs = std::filesystem;

constexpr double kCp = 1004.5, kGamma = 1.4;
constexpr double kGasR = kCp * (kGamma - 1.0) / kGamma;  // 287.0 J/(kg K)
constexpr double kPrandtl = 0.72;

std::string real(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.16g", v);
  return buf;
}

// One vnsolv run of case `name` in dir: its console output, the lines of its
// convergence file (Tecplot form; with viscous forces summed the columns are
// the density residual, the total force, the viscous force, mass in and out),
// and the solution of its last iteration.
struct SolverRun {
  RunResult result;
  std::vector<ConvergenceLine> lines;    // console table
  std::vector<ConvergenceLine> history;  // convergence file
  RegionSolution solution;
  bool ok() const { return result.status == 0 && !lines.empty(); }
};

SolverRun runSolver(const fs::path& dir, const std::string& name) {
  SolverRun r;
  r.result = run(program("vnsolv") + " " + name + " 1", dir);
  r.lines = convergenceLines(r.result.out);
  r.history = convergenceLines(readFile(dir / (name + "_rconv.tec")));
  if (r.ok()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, ".rsoa_%06d", r.lines.back().iter);
    r.solution = readSolutionText(dir / (name + buf), 1).at(0);
  }
  return r;
}

// Centre of cell (i, j, k) (1-based) of a grid block: the mean of its nodes.
std::array<double, 3> cellCentre(const GridBlock& b, int i, int j, int k) {
  std::array<double, 3> x{};
  for (int c = 0; c < 8; ++c) {
    const long long n = b.at(i - 1 + (c & 1), j - 1 + ((c >> 1) & 1), k - 1 + ((c >> 2) & 1));
    for (int d = 0; d < 3; ++d) x[static_cast<std::size_t>(d)] += b.c[d][static_cast<std::size_t>(n)] / 8.0;
  }
  return x;
}

double velocityX(const RegionSolution& s, int i, int j, int k) {
  const long long c = s.cell(i, j, k);
  return s.cv[1][static_cast<std::size_t>(c)] / s.cv[0][static_cast<std::size_t>(c)];
}

double temperature(const RegionSolution& s, int i, int j, int k) {
  const auto c = static_cast<std::size_t>(s.cell(i, j, k));
  const double rho = s.cv[0][c];
  const double q2 = (s.cv[1][c] * s.cv[1][c] + s.cv[2][c] * s.cv[2][c] + s.cv[3][c] * s.cv[3][c]) / rho;
  return (kGamma - 1.0) * (s.cv[4][c] - 0.5 * q2) / (rho * kGasR);
}

// ---------------------------------------------------------------------------
// Laminar flat plate: Mach 0.2, Reynolds number 1e5 on the plate length
// L = 1 m, adiabatic no-slip plate from x = 0 to L with a symmetry plane
// ahead of it, farfield at the entry, the exit and the top, symmetry planes
// at the two sides.

const FlowState kPlateStream{1.2092037332956065, 0.2 * 340.26264855255556, 0.0, 0.0, 100000.0, kGamma};
constexpr double kReynolds = 1.0e5;
const double kPlateViscosity = kPlateStream.rho * kPlateStream.u * 1.0 / kReynolds;

// Grid of the plate: 8 cells ahead of the leading edge (stretched away from
// it by the factor 1.3 per cell), 32 equal cells on the plate, 24 cells
// above it stretched by 1.25 per cell from the wall spacing 3e-4 L, 2 cells
// of 0.05 L across (a region needs at least two cells in each direction).
// Refinement r divides every cell into r in each direction of the plane,
// nested in the coarse grid (so the wall spacing falls below 3e-4 / r).
FlatPlateGrid laminarPlate(int refine = 1) {
  FlatPlateGrid p;
  p.nAhead = 8;
  p.nPlate = 32;
  p.nj = 24;
  p.refine = refine;
  p.leSpacing = 1.0 / p.nPlate;
  p.aheadRatio = 1.3;
  p.wallSpacing = 3.0e-4;
  p.normalRatio = 1.25;
  return p;
}

// Patches: 1 farfield (entry), 2 farfield (exit), 3 symmetry ahead of the
// plate, 4 the plate (no-slip), 5 farfield (top), 6 and 7 symmetry (sides).
constexpr FlatPlatePatches kLaminarPlatePatches{80, 80, 100, 70, 80, 100};

// Numerical settings of a plate run: the lines of "# NUMERICS", low-Mach
// preconditioning on or off, the residual tolerance, the iteration limit and
// the multigrid cycle ("CYCLE" of "# MULTIGRID").
struct PlateSettings {
  std::string numerics;
  bool precond = true;
  double resTol = 1.0e-5;
  int maxIter = 8000;
  int cycle = 0;
};

std::string plateInput(const PlateSettings& s) {
  return "Laminar flat plate, Mach 0.2, Reynolds number 1e5 on the plate length.\n\n"
         "# REFERENCE\nABSVEL     " +
         real(kPlateStream.u) + "\nPRESS      100000.0\nDENS       " + real(kPlateStream.rho) +
         "\nCP         1004.5\nGAMMA      1.4\nLENGTH     1.0\nVISCLAM    " + real(kPlateViscosity) +
         "\nPRLAM      0.72\n#\n"
         "# FLOWMODEL\nMODEL      1\nMOVEGRID   0\n#\n"
         "# VISCMODEL\nMODEL      1\n#\n"
         "# NUMERICS\n" +
         s.numerics +
         "#\n"
         "# TIMESTEP\nFLOWTYPE     0\nMAXITER      " +
         std::to_string(s.maxIter) + "\nRESTOL       " + real(s.resTol) +
         "\nWRIITER      100000\nPRNITER      100\nSTARTITER    0\nPRECONDON    " + (s.precond ? "1" : "0") +
         "\n#\n"
         "# MULTIGRID\nSTART      1\nCYCLE      " +
         std::to_string(s.cycle) +
         "\n#\n"
         "# FORCES\nTYPE       2\n#\n"
         "# FORMATS\nGRID       0\nSOLUTION   0\nCONVER     0\n#\n";
}

const char* kPlateBoundaries =
    "Free stream at the entry, the exit and the top; adiabatic plate.\n\n"
    "# BC_FARF\nMACH       0.2\nATTACK     0.0\nSLIP       0.0\nPRESS      100000.0\nTEMP       288.15\n"
    "EXTERNAL   0\n#\n"
    "# BC_NOSLIP\nADIABAT    1\nCOMPFORCE  1\nEXTERNAL   0\n#\n";

struct PlateResult {
  bool converged = false;
  int iterations = 0;
  double cfError[3] = {0.0, 0.0, 0.0};  // relative error of cf at x/L = 0.25, 0.5, 0.75
  double dragError = 0.0;               // relative error of the reported viscous drag
  double largest() const {
    return std::max({std::abs(cfError[0]), std::abs(cfError[1]), std::abs(cfError[2]), std::abs(dragError)});
  }
};

double blasiusCf(double x) { return 0.664 / std::sqrt(kReynolds * x); }

PlateResult runPlate(const FlatPlateGrid& p, const PlateSettings& settings) {
  TempDir dir;
  const CaseGrid cg = flatPlateCase(p, kLaminarPlatePatches);
  writeCaseGrid(dir.path, "plate", cg, 1, kPlateStream);
  writeFile(dir.path / "plate.rin", plateInput(settings));
  writeFile(dir.path / "plate.rbc", kPlateBoundaries);
  const SolverRun r = runSolver(dir.path, "plate");
  PlateResult out;
  EXPECT_EQ(r.result.status, 0) << r.result.out;
  if (!r.ok() || r.history.empty()) return out;
  out.iterations = r.lines.back().iter;
  out.converged = r.lines.back().logRes <= std::log10(settings.resTol);

  // Skin friction of each plate column from the two cells next to the wall:
  // the slope at the wall of the parabola through the wall (u = 0) and the
  // two cell centres.
  const GridBlock& b = cg.blocks[0];
  const RegionSolution& s = r.solution;
  const double q = 0.5 * kPlateStream.rho * kPlateStream.u * kPlateStream.u;
  std::vector<double> xs, cfs;
  for (int i = p.refine * p.nAhead + 1; i <= b.ni; ++i) {
    const auto c1 = cellCentre(b, i, 1, 1), c2 = cellCentre(b, i, 2, 1);
    const double y1 = c1[1], y2 = c2[1];
    const double u1 = velocityX(s, i, 1, 1), u2 = velocityX(s, i, 2, 1);
    const double slope = (u1 * y2 * y2 - u2 * y1 * y1) / (y1 * y2 * (y2 - y1));
    xs.push_back(c1[0]);
    cfs.push_back(kPlateViscosity * slope / q);
  }
  const double stations[3] = {0.25, 0.5, 0.75};
  for (int n = 0; n < 3; ++n) {
    const double x = stations[n];
    std::size_t m = 1;
    while (m + 1 < xs.size() && xs[m] < x) ++m;
    const double w = (x - xs[m - 1]) / (xs[m] - xs[m - 1]);
    const double cf = (1.0 - w) * cfs[m - 1] + w * cfs[m];
    out.cfError[n] = cf / blasiusCf(x) - 1.0;
  }

  // Viscous drag as vnsolv reports it (x-component of the viscous wall
  // force, convergence file) against 1.328 / sqrt(Re_L).
  const std::vector<double>& v = r.history.back().values;
  EXPECT_GE(v.size(), 9u);
  if (v.size() < 9) return out;
  const double cd = v[4] / (q * 1.0 * p.width());
  out.dragError = cd / (1.328 / std::sqrt(kReynolds)) - 1.0;
  return out;
}

void reportPlate(const std::string& what, const PlateResult& r) {
  std::printf("%s: %d iterations, cf error at x/L 0.25 %+.2f %%, 0.5 %+.2f %%, 0.75 %+.2f %%, drag error %+.2f %%\n",
              what.c_str(), r.iterations, 100.0 * r.cfError[0], 100.0 * r.cfError[1], 100.0 * r.cfError[2],
              100.0 * r.dragError);
}

void expectPlateWithin(const PlateResult& r, double tol) {
  EXPECT_TRUE(r.converged) << "residual tolerance not reached in " << r.iterations << " iterations";
  for (int n = 0; n < 3; ++n) EXPECT_LE(std::abs(r.cfError[n]), tol) << "cf at x/L = " << 0.25 * (n + 1);
  EXPECT_LE(std::abs(r.dragError), tol) << "viscous drag";
}

// The settings a user would choose for a laminar boundary layer at Mach 0.2:
// CFL 4 with implicit residual smoothing and low-Mach preconditioning (which
// brings the run to 1e-5 in a few thousand iterations instead of some
// thirteen thousand), and for the upwind scheme second-order Roe without
// entropy fix ("ENTROPY" 0; the default 0.05 widens the eigenvalue of the
// slow flow next to the wall into an artificial viscosity), for the central
// scheme the fourth-difference coefficient cut to 1/512 ("K4INV" 512, from
// the default 1/64).
const char* kPlateUpwind = "CFL        4.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\nENTROPY    0.0\n";
const char* kPlateCentral = "CFL        4.0\nSMOOCF     0.6\nDISCR      0\nK2         0.5\nK4INV      512.0\n";

TEST(LaminarFlatPlate, UpwindSkinFrictionAndDragAgreeWithBlasius) {
  const PlateResult r = runPlate(laminarPlate(), PlateSettings{kPlateUpwind});
  reportPlate("upwind, ENTROPY 0", r);
  expectPlateWithin(r, 0.05);
}

TEST(LaminarFlatPlate, CentralSkinFrictionAndDragAgreeWithBlasius) {
  const PlateResult r = runPlate(laminarPlate(), PlateSettings{kPlateCentral});
  reportPlate("central, K4INV 512", r);
  expectPlateWithin(r, 0.05);
}

// A V-cycle over two levels with low-Mach preconditioning converges to the
// single-grid solution: the coarse level only accelerates. Both runs go down
// to a density residual ratio of 1e-11 on a small plate (16 x 12 cells in
// the plane, four across the span so that the coarse level has two) and
// agree to 1e-8 of the free stream's conservative variables in every cell,
// with the central and the upwind scheme.
SolverRun runSmallPlate(const fs::path& dir, const std::string& numerics, int cycle) {
  FlatPlateGrid p;
  p.nAhead = 4;
  p.nPlate = 12;
  p.nj = 12;
  p.nk = 4;
  p.leSpacing = 1.0 / p.nPlate;
  p.aheadRatio = 1.3;
  p.wallSpacing = 2.0e-3;
  p.normalRatio = 1.4;
  writeCaseGrid(dir, "plate", flatPlateCase(p, kLaminarPlatePatches), cycle == 0 ? 1 : 2, kPlateStream);
  writeFile(dir / "plate.rin", plateInput(PlateSettings{numerics, true, 1.0e-11, 20000, cycle}));
  writeFile(dir / "plate.rbc", kPlateBoundaries);
  return runSolver(dir, "plate");
}

TEST(LaminarFlatPlate, PreconditionedVCycleReachesTheSingleGridSolution) {
  const std::array<double, 5> cv = kPlateStream.cv();
  const double scale[5] = {cv[0], cv[1], cv[1], cv[1], cv[4]};
  for (const char* numerics : {kPlateCentral, kPlateUpwind}) {
    SCOPED_TRACE(numerics);
    TempDir single, cycle;
    auto mg = std::async(std::launch::async, [&] { return runSmallPlate(cycle.path, numerics, 1); });
    const SolverRun sg = runSmallPlate(single.path, numerics, 0);
    const SolverRun v = mg.get();
    ASSERT_TRUE(sg.ok()) << sg.result.out;
    ASSERT_TRUE(v.ok()) << v.result.out;
    EXPECT_LE(sg.lines.back().logRes, -11.0);
    EXPECT_LE(v.lines.back().logRes, -11.0);
    const RegionSolution &a = sg.solution, &b = v.solution;
    double worst = 0.0;
    for (int k = 1; k <= a.nk; ++k)
      for (int j = 1; j <= a.nj; ++j)
        for (int i = 1; i <= a.ni; ++i)
          for (int m = 0; m < 5; ++m) {
            const auto c = static_cast<std::size_t>(a.cell(i, j, k));
            worst = std::max(worst, std::abs(a.cv[m][c] - b.cv[m][c]) / scale[m]);
          }
    std::printf("%d single-grid steps, %d cycles: largest difference %.2e\n", sg.lines.back().iter,
                v.lines.back().iter, worst);
    EXPECT_LE(worst, 1.0e-8);
  }
}

// Label validation-long (run by hand; some minutes on eight cores): the
// plate grid refined twice in each direction of the plane (64 x 48 cells on
// the plate) comes closer to Blasius with both schemes; the figures of the
// default "ENTROPY" (0.05) and "K4INV" (64) on both grids, and of the plain
// (not preconditioned) schemes, are printed for comparison.
const char* kPlateUpwindDefault = "CFL        4.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\n";
const char* kPlateCentralDefault = "CFL        4.0\nSMOOCF     0.6\nDISCR      0\n";

// The long runs skip unless VORN_LONG_VALIDATION is set (not to "0").
bool longRunsWanted() {
  const char* e = std::getenv("VORN_LONG_VALIDATION");
  return e != nullptr && *e != '\0' && std::string(e) != "0";
}

TEST(LaminarFlatPlateLong, RefinedGridComesCloser) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const FlatPlateGrid fine = laminarPlate(2);
  const std::pair<const char*, const char*> schemes[] = {{"upwind, ENTROPY 0", kPlateUpwind},
                                                         {"central, K4INV 512", kPlateCentral},
                                                         {"upwind, default ENTROPY 0.05", kPlateUpwindDefault},
                                                         {"central, default K4INV 64", kPlateCentralDefault}};
  std::future<PlateResult> coarse[4], refined[4];
  for (int n = 0; n < 4; ++n) {
    const std::string numerics = schemes[n].second;
    coarse[n] = std::async(std::launch::async, [=] { return runPlate(laminarPlate(), PlateSettings{numerics}); });
    refined[n] = std::async(std::launch::async,
                            [=] { return runPlate(fine, PlateSettings{numerics, true, 1.0e-5, 30000}); });
  }
  for (int n = 0; n < 4; ++n) {
    const PlateResult c = coarse[n].get(), r = refined[n].get();
    reportPlate(std::string(schemes[n].first) + ", 32 x 24 cells on the plate", c);
    reportPlate(std::string(schemes[n].first) + ", refined to 64 x 48", r);
    EXPECT_TRUE(r.converged) << schemes[n].first;
    if (n >= 2) continue;  // the defaults: figures only
    expectPlateWithin(r, 0.05);
    EXPECT_LT(r.largest(), c.largest()) << schemes[n].first;
  }
}

TEST(LaminarFlatPlateLong, PlainSchemesAndDefaultDissipation) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  const std::pair<const char*, const char*> runs[] = {
      {"upwind, ENTROPY 0, not preconditioned", kPlateUpwind},
      {"central, K4INV 512, not preconditioned", kPlateCentral},
      {"upwind, default ENTROPY 0.05, not preconditioned", kPlateUpwindDefault},
      {"central, default K4INV 64, not preconditioned", kPlateCentralDefault},
  };
  std::future<PlateResult> results[4];
  for (int n = 0; n < 4; ++n) {
    const std::string numerics = runs[n].second;
    results[n] = std::async(std::launch::async,
                            [=] { return runPlate(laminarPlate(), PlateSettings{numerics, false, 1.0e-5, 30000}); });
  }
  for (int n = 0; n < 4; ++n) {
    const PlateResult r = results[n].get();
    reportPlate(runs[n].first, r);
    EXPECT_TRUE(r.converged) << runs[n].first;
  }
}

// ---------------------------------------------------------------------------
// Plane channel between two isothermal no-slip walls (faces j-min and j-max,
// height kChannelH), periodic along x through a type-110 pair, symmetry planes
// at the sides: nj cells across, equal cells.

constexpr double kChannelH = 0.01;

struct ChannelGrid {
  int ni = 8, nj = 24, nk = 4;
  double dx() const { return kChannelH / nj; }
  double cellVolume() const { return dx() * dx() * dx(); }
};

CaseGrid channelCase(const ChannelGrid& c) {
  CaseGrid cg;
  const double h = c.dx();
  cg.blocks.push_back(makeBlock(c.ni, c.nj, c.nk, [&](int i, int j, int k) -> std::array<double, 3> {
    return {h * i, h * j, h * k};
  }));
  const int nj = c.nj, nk = c.nk, ni = c.ni;
  cg.patches.push_back({{110, 1, -1, -nj, 1, nk, 1, 2, -1, -nj, 1, nk},
                        {110, 2, -1, -nj, 1, nk, 1, 1, -1, -nj, 1, nk},
                        {70, 3, 1, nk, 1, ni},
                        {70, 4, 1, nk, 1, ni},
                        {100, 5, 1, ni, 1, nj},
                        {100, 6, 1, ni, 1, nj}});
  return cg;
}

// User input of a channel case: `physics` holds the lines of the reference
// section after LENGTH (the viscosity) and any further sections up to the
// flow model, `numerics` those of "# NUMERICS".
std::string channelInput(const std::string& title, double refVelocity, const std::string& physics,
                         const std::string& numerics, int cycle, double resTol, int startIter, int maxIter) {
  return title +
         "\n\n"
         "# REFERENCE\nABSVEL     " +
         real(refVelocity) +
         "\nPRESS      100000.0\nDENS       1.2\nCP         1004.5\nGAMMA      1.4\nLENGTH     0.01\n" + physics +
         "# FLOWMODEL\nMODEL      1\nMOVEGRID   0\n#\n"
         "# VISCMODEL\nMODEL      1\n#\n"
         "# NUMERICS\n" +
         numerics +
         "#\n"
         "# TIMESTEP\nFLOWTYPE     0\nMAXITER      " +
         std::to_string(maxIter) + "\nRESTOL       " + real(resTol) +
         "\nWRIITER      100000\nPRNITER      100\nSTARTITER    " + std::to_string(startIter) +
         "\n#\n"
         "# MULTIGRID\nSTART      1\nCYCLE      " +
         std::to_string(cycle) +
         "\n#\n"
         "# FORCES\nTYPE       2\n#\n"
         "# FORMATS\nGRID       0\nSOLUTION   0\nCONVER     0\n#\n";
}

std::string channelBoundaries(double tLower, double tUpper) {
  return "Isothermal walls below (patch 3) and above (patch 4).\n\n"
         "# BC_NOSLIP\nPATCH      3 3\nADIABAT    0\nTWALL      " +
         real(tLower) +
         "\nCOMPFORCE  1\nEXTERNAL   0\n#\n"
         "# BC_NOSLIP\nPATCH      4 4\nADIABAT    0\nTWALL      " +
         real(tUpper) + "\nCOMPFORCE  1\nEXTERNAL   0\n#\n";
}

double totalDensity(const RegionSolution& s) {
  double m = 0.0;
  for (int k = 1; k <= s.nk; ++k)
    for (int j = 1; j <= s.nj; ++j)
      for (int i = 1; i <= s.ni; ++i) m += s.cv[0][static_cast<std::size_t>(s.cell(i, j, k))];
  return m;
}

// Poiseuille flow driven by the body force rho a along x: with viscosity mu
// the exact profile is u = rho a y (H - y) / (2 mu), centre-line velocity
// Uc = rho a H^2 / (8 mu) = 20 m/s at Reynolds number rho Uc H / mu = 10
// (a viscous gas, so that the profile forms in a few thousand cycles).
// Walls at 288 K; the viscous heating raises the centre by 0.1 K, whose
// effect on the density (and so on the force) stays below 1e-3.
constexpr double kPoiseuilleRho = 1.2, kPoiseuilleUc = 20.0;
const double kPoiseuilleMu = kPoiseuilleRho * kPoiseuilleUc * kChannelH / 10.0;
const double kPoiseuilleAccel = 8.0 * kPoiseuilleMu * kPoiseuilleUc / (kPoiseuilleRho * kChannelH * kChannelH);

std::string poiseuilleInput(const std::string& numerics, int cycle, double resTol, int startIter, int maxIter) {
  return channelInput("Plane Poiseuille flow driven by a body force.", kPoiseuilleUc,
                      "VISCLAM    " + real(kPoiseuilleMu) +
                          "\nPRLAM      0.72\n#\n"
                          "# ACCELERATION\nTYPE       1\nACCELX     " +
                          real(kPoiseuilleAccel) + "\nACCELY     0.0\nACCELZ     0.0\n#\n",
                      numerics, cycle, resTol, startIter, maxIter);
}

const char* kPoiseuilleNumerics = "CFL        4.0\nSMOOCF     0.6\nDISCR      1\nORDER      2\nENTROPY    0.0\n";

// Upwind scheme with the settings of a laminar case ("ENTROPY" 0, see the
// flat plate), V-cycles on two levels, from rest. The density residual falls
// by 8 orders; the run goes on to 10 orders before the mass is watched over
// 1000 further iterations, since the last stretch of the convergence from 8
// orders still moves the mass by some 3e-12 (and by 1e-14 after 10 orders).
TEST(LaminarChannel, PoiseuilleProfileForceBalanceAndMass) {
  TempDir dir;
  const ChannelGrid c;
  const double rho = kPoiseuilleRho, tWall = 288.0;
  writeCaseGrid(dir.path, "chan", channelCase(c), 2, FlowState{rho, 0.0, 0.0, 0.0, rho * kGasR * tWall, kGamma});
  writeFile(dir.path / "chan.rin", poiseuilleInput(kPoiseuilleNumerics, 1, 1.0e-10, 0, 8000));
  writeFile(dir.path / "chan.rbc", channelBoundaries(tWall, tWall));
  const SolverRun r = runSolver(dir.path, "chan");
  ASSERT_TRUE(r.ok()) << r.result.out;
  const int n = r.lines.back().iter;
  int to8 = -1;
  for (const ConvergenceLine& l : r.lines)
    if (to8 < 0 && l.logRes <= -8.0) to8 = l.iter;
  std::printf("Poiseuille: density residual down 8 orders after %d cycles, %.2f after %d\n", to8, r.lines.back().logRes,
              n);
  EXPECT_GT(to8, 0);
  EXPECT_LE(r.lines.back().logRes, -10.0);
  EXPECT_LT(n, 8000);

  // Velocity of every cell within 0.5 % of the centre-line velocity of the
  // exact profile (with the mean density).
  const RegionSolution& s = r.solution;
  const double mass = totalDensity(s) * c.cellVolume();
  const double volume = c.ni * c.nj * c.nk * c.cellVolume();
  const double rhoMean = mass / volume;
  const double uc = rhoMean * kPoiseuilleAccel * kChannelH * kChannelH / (8.0 * kPoiseuilleMu);
  double worst = 0.0;
  for (int k = 1; k <= s.nk; ++k)
    for (int j = 1; j <= s.nj; ++j)
      for (int i = 1; i <= s.ni; ++i) {
        const double y = (j - 0.5) * c.dx();
        const double exact = 4.0 * uc * y * (kChannelH - y) / (kChannelH * kChannelH);
        worst = std::max(worst, std::abs(velocityX(s, i, j, k) - exact) / uc);
      }
  std::printf("Poiseuille: largest velocity error %.3e of the centre-line velocity\n", worst);
  EXPECT_LE(worst, 0.005);

  // The viscous force on the two walls balances the body force.
  ASSERT_FALSE(r.history.empty());
  const std::vector<double>& v = r.history.back().values;
  ASSERT_GE(v.size(), 9u);
  const double body = mass * kPoiseuilleAccel;
  std::printf("Poiseuille: viscous wall force %.6e N, body force %.6e N\n", v[4], body);
  EXPECT_NEAR(v[4], body, 1e-3 * body);

  // 1000 further iterations from the converged state keep the mass (the run
  // may end before when the density residual vanishes altogether).
  writeFile(dir.path / "chan.rin", poiseuilleInput(kPoiseuilleNumerics, 1, 1.0e-30, n, n + 1000));
  const SolverRun more = runSolver(dir.path, "chan");
  ASSERT_TRUE(more.ok()) << more.result.out;
  EXPECT_TRUE(more.lines.back().iter == n + 1000 || std::isinf(more.lines.back().logRes)) << more.lines.back().iter;
  const double drift = totalDensity(more.solution) / totalDensity(s) - 1.0;
  std::printf("Poiseuille: relative mass drift over %d further iterations %.3e\n", more.lines.back().iter - n, drift);
  EXPECT_LE(std::abs(drift), 1e-12);
}

// Gas at rest between a wall at 290 K below and one at 310 K above: the
// temperature is linear and the heat flux k (T2 - T1) / H, with the
// conductivity k = mu cp / Pr of the constant viscosity. The heat flux
// through every face, from the temperatures of the cells (and the wall
// temperature at the walls), is within 1 % of it. Central scheme with its
// default dissipation, V-cycles on two levels; the viscosity of 0.03 Pa s
// lets the layer settle in about a thousand cycles.
TEST(LaminarChannel, HeatFluxThroughAGasLayerAtRest) {
  TempDir dir;
  const ChannelGrid c;
  const double t1 = 290.0, t2 = 310.0, mu = 0.03, rho = 1.2;
  const double k = mu * kCp / kPrandtl;
  writeCaseGrid(dir.path, "layer", channelCase(c), 2, FlowState{rho, 0.0, 0.0, 0.0, rho * kGasR * 300.0, kGamma});
  const std::string physics = "VISCLAM    " + real(mu) + "\nPRLAM      0.72\n#\n";
  writeFile(dir.path / "layer.rin", channelInput("Conduction through a gas layer at rest.", 10.0, physics,
                                                 "CFL        4.0\nSMOOCF     0.6\nDISCR      0\n", 1, 1.0e-8, 0, 6000));
  writeFile(dir.path / "layer.rbc", channelBoundaries(t1, t2));
  const SolverRun r = runSolver(dir.path, "layer");
  ASSERT_TRUE(r.ok()) << r.result.out;
  std::printf("conduction layer: density residual %.2f after %d cycles\n", r.lines.back().logRes, r.lines.back().iter);
  EXPECT_LE(r.lines.back().logRes, -8.0);

  const RegionSolution& s = r.solution;
  const double exact = k * (t2 - t1) / kChannelH, h = c.dx();
  double worst = 0.0;
  for (int kk = 1; kk <= s.nk; ++kk)
    for (int i = 1; i <= s.ni; ++i)
      for (int j = 0; j <= s.nj; ++j) {
        const double q = j == 0      ? k * (temperature(s, i, 1, kk) - t1) / (0.5 * h)
                         : j == s.nj ? k * (t2 - temperature(s, i, s.nj, kk)) / (0.5 * h)
                                     : k * (temperature(s, i, j + 1, kk) - temperature(s, i, j, kk)) / h;
        worst = std::max(worst, std::abs(q / exact - 1.0));
      }
  std::printf("conduction layer: largest heat-flux error %.3e\n", worst);
  EXPECT_LE(worst, 0.01);
}

}  // namespace
}  // namespace vorn::test
