// The turbulent flat plate of the Spalart-Allmaras verification case (Mach
// 0.2, Reynolds number 5 million per unit length, 300 K, plate from x = 0 to
// 2 behind a symmetry plane, inflow by total conditions, outflow by static
// pressure at the exit and the top, "TURBSA1" 3, symmetry planes at the sides):
// the skin friction at x = 0.97 against the reference value 0.00271 of the
// verification case, and the same converged solution from a V-cycle and from
// the plate cut into two regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

constexpr double kCfRef = 0.00271;  // SA skin friction at x = 0.97 of the verification case

// Second-order Roe upwind without the flow's entropy fix (it acts on the
// shear wave too and thickens a boundary layer) and central differences with
// the fourth-difference coefficient cut to 1/512; both at CFL 5 with implicit
// residual smoothing. The turbulence model runs at CFL 10, by default
// without the lower bound of its upwind wave speed ("ENTRLIN" 0, the plain
// normal velocity); the plate is also run at the default bound (20 m/s),
// which acts only where the flow comes to rest and must leave the boundary
// layer as it is.
const char* kUpwind = "CFL        5.0\nSMOOCF     0.8\nDISCR      1\nORDER      2\nENTROPY    0.0\n";
const char* kCentral = "CFL        5.0\nSMOOCF     0.8\nDISCR      0\nK2         0.5\nK4INV      512.0\n";
const char* kTurbulence = "CFL        10.0\nENTRLIN    0.0\n";
const char* kTurbulenceDefaultBound = "CFL        10.0\n";

TurbulentPlateSettings plateSettings(const char* numerics, int refine = 1) {
  TurbulentPlateSettings s;
  s.refine = refine;
  s.numerics = numerics;
  s.turbulence = kTurbulence;
  return s;
}

// The verification grid with the first spacing above the symmetry plane
// growing by half per cell ahead of the leading edge.
FlatPlateGrid plateGrid(int refine) {
  FlatPlateGrid p = turbulentPlateGrid(refine);
  p.aheadWallRatio = 1.5;
  return p;
}

// A small plate (16 x 12 cells, four across the span) for the comparisons
// of converged solutions, which do not depend on the grid's resolution.
FlatPlateGrid smallPlateGrid() { return verificationPlateGrid(4, 12, 12, 4, 1.2, 1.0e-4); }

struct PlateResult {
  RunResult result;
  std::vector<ConvergenceLine> lines;
  std::vector<RegionSolution> solution;
  double cf = 0.0, yPlus = 0.0;  // at x = 0.97, from vnpost's surface plot of the plate
  bool ok() const { return result.status == 0 && !lines.empty() && !solution.empty(); }
  double logResDens() const { return lines.back().values.at(0); }
  double logResTurb() const { return lines.back().values.at(1); }
};

// Skin friction and y+ at x = 0.97, interpolated linearly between the
// surface nodes of the plate's middle row across the span.
void readSkinFriction(const fs::path& file, int nk, PlateResult& out) {
  const std::vector<std::string> lines = linesOf(readFile(file));
  std::smatch m;
  if (lines.size() < 4 || !std::regex_search(lines[2], m, std::regex("I=\\s*(\\d+)"))) return;
  const int ni = std::stoi(m[1]);
  std::vector<std::vector<double>> row;
  for (int a = 0; a < ni; ++a) {
    std::vector<double> v;
    for (const std::string& f : dataFields(lines.at(3 + static_cast<std::size_t>(a + ni * (nk / 2)))))
      v.push_back(std::stod(f));
    row.push_back(v);
  }
  for (std::size_t a = 1; a < row.size(); ++a)
    if (row[a - 1][0] <= 0.97 && row[a][0] >= 0.97) {
      const double w = (0.97 - row[a - 1][0]) / (row[a][0] - row[a - 1][0]);
      out.cf = (1.0 - w) * row[a - 1][11] + w * row[a][11];
      out.yPlus = (1.0 - w) * row[a - 1][12] + w * row[a][12];
    }
}

// Prepares the case on the regions cg, runs vnsolv and reads the final
// solution and, for one region, the skin friction of the plate.
PlateResult runPlate(const fs::path& dir, const TurbulentPlateSettings& s, const CaseGrid& cg) {
  writeTurbulentPlateCase(dir, "plate", s, cg);
  PlateResult r;
  r.result = runProgram("vnsolv", "plate 1", dir);
  r.lines = convergenceLines(r.result.out);
  if (r.result.status != 0 || r.lines.empty()) return r;
  char iter[16];
  std::snprintf(iter, sizeof iter, "%06d", r.lines.back().iter);
  const int nRegions = static_cast<int>(cg.blocks.size());
  r.solution = readSolutionText(dir / (std::string("plate.rsoa_") + iter), nRegions, true);
  if (nRegions > 1) return r;
  writeFile(dir / "plate.ctl", "# SURFACE\nPATCH 4 4\nCFRICT 1\nYPLUS 1\n#\n");
  const RunResult post = runProgram("vnpost", std::string("plate 2 2 1 ") + iter + " plate.ctl", dir);
  EXPECT_EQ(post.status, 0) << post.out;
  readSkinFriction(dir / (std::string("plate_surf001_0004_") + iter + ".tec"), cg.blocks[0].nk, r);
  return r;
}

PlateResult runPlate(const TurbulentPlateSettings& s, const CaseGrid& cg) {
  TempDir dir;
  return runPlate(dir.path, s, cg);
}

void report(const std::string& what, const PlateResult& r) {
  std::printf("%s: %d iterations, log res-dens %.2f, log res-turb %.2f", what.c_str(),
              r.lines.empty() ? 0 : r.lines.back().iter, r.lines.empty() ? 0.0 : r.logResDens(),
              r.lines.empty() ? 0.0 : r.logResTurb());
  if (r.cf != 0.0) std::printf(", cf(0.97) %.6f (%+.2f %%), y+ %.2f", r.cf, 100.0 * (r.cf / kCfRef - 1.0), r.yPlus);
  std::printf("\n");
}

// The working variable is nowhere negative inside the regions.
double smallestInteriorNuTilde(const std::vector<RegionSolution>& sol) {
  double lowest = 1e30;
  for (const RegionSolution& s : sol)
    for (int k = 1; k <= s.nk; ++k)
      for (int j = 1; j <= s.nj; ++j)
        for (int i = 1; i <= s.ni; ++i) lowest = std::min(lowest, s.turb.at(static_cast<std::size_t>(s.cell(i, j, k))));
  return lowest;
}

// Largest difference between the interior cells of two solutions of the
// same cells, relative to the free stream's conservative variables and to
// the largest working variable.
double largestDifference(const std::vector<RegionSolution>& a, const std::vector<RegionSolution>& b) {
  const std::array<double, 5> cv = kTurbPlateStream.cv();
  const double scale[5] = {cv[0], cv[1], cv[1], cv[1], cv[4]};
  double nuMax = 0.0;
  for (const RegionSolution& s : a)
    for (double v : s.turb) nuMax = std::max(nuMax, std::abs(v));
  double worst = 0.0;
  for (std::size_t r = 0; r < a.size(); ++r) {
    const RegionSolution &x = a[r], &y = b.at(r);
    EXPECT_TRUE(x.ni == y.ni && x.nj == y.nj && x.nk == y.nk);
    for (int k = 1; k <= x.nk; ++k)
      for (int j = 1; j <= x.nj; ++j)
        for (int i = 1; i <= x.ni; ++i) {
          const auto c = static_cast<std::size_t>(x.cell(i, j, k));
          for (int m = 0; m < 5; ++m) worst = std::max(worst, std::abs(x.cv[m][c] - y.cv[m][c]) / scale[m]);
          worst = std::max(worst, std::abs(x.turb[c] - y.turb[c]) / nuMax);
        }
  }
  return worst;
}

// The regions of a cut plate as one: region 1 ahead of region 2 in i.
RegionSolution joined(const std::vector<RegionSolution>& parts) {
  const RegionSolution &a = parts.at(0), &b = parts.at(1);
  RegionSolution s;
  s.ni = a.ni + b.ni;
  s.nj = a.nj;
  s.nk = a.nk;
  s.nd = a.nd;
  const std::size_t n = static_cast<std::size_t>((s.ni + 2 * s.nd) * (s.nj + 2 * s.nd) * (s.nk + 2 * s.nd));
  for (auto& v : s.cv) v.assign(n, 0.0);
  s.turb.assign(n, 0.0);
  for (int k = 1; k <= s.nk; ++k)
    for (int j = 1; j <= s.nj; ++j)
      for (int i = 1; i <= s.ni; ++i) {
        const RegionSolution& from = i <= a.ni ? a : b;
        const auto src = static_cast<std::size_t>(from.cell(i <= a.ni ? i : i - a.ni, j, k));
        const auto dst = static_cast<std::size_t>(s.cell(i, j, k));
        for (int m = 0; m < 5; ++m) s.cv[m][dst] = from.cv[m][src];
        s.turb[dst] = from.turb[src];
      }
  return s;
}

TEST(TurbulentFlatPlate, UpwindSkinFrictionAtX097) {
  const PlateResult r = runPlate(plateSettings(kUpwind), flatPlateCase(plateGrid(1), TURB_PLATE_PATCHES));
  report("upwind, 68 x 48 x 2", r);
  ASSERT_TRUE(r.ok()) << r.result.out;
  EXPECT_LE(r.logResDens(), -6.0);
  EXPECT_LE(r.logResTurb(), -6.0);
  EXPECT_GE(smallestInteriorNuTilde(r.solution), 0.0);
  EXPECT_LE(r.yPlus, 1.0);
  EXPECT_NEAR(r.cf / kCfRef, 1.0, 0.08);
}

// At the default bound of the wave speed the skin friction is the same
// within 1 %: the bound keeps nu~ from diffusing across the boundary layer.
TEST(TurbulentFlatPlate, UpwindSkinFrictionAtDefaultBound) {
  TurbulentPlateSettings s = plateSettings(kUpwind);
  s.turbulence = kTurbulenceDefaultBound;
  const PlateResult r = runPlate(s, flatPlateCase(plateGrid(1), TURB_PLATE_PATCHES));
  report("upwind, 68 x 48 x 2, default ENTRLIN", r);
  ASSERT_TRUE(r.ok()) << r.result.out;
  EXPECT_LE(r.logResDens(), -6.0);
  EXPECT_LE(r.logResTurb(), -6.0);
  EXPECT_LE(r.yPlus, 1.0);
  EXPECT_NEAR(r.cf / kCfRef, 1.0, 0.01);
}

// The central scheme's V-cycle over two levels, converged to a density
// residual ratio of 1e-8, is the single-grid solution: the single grid,
// continued from it down to 1e-9, stays with it to 1e-6. (Without low-Mach
// preconditioning. With it both reach the same solution as well, to 1e-9
// when converged to the floor of round-off near 1e-11.6, but the V-cycle
// stopped at 1e-8 still lies some 4e-6 from it; the laminar plate checks
// the preconditioned V-cycle.)
TEST(TurbulentFlatPlate, VCycleAgreesWithSingleGrid) {
  TempDir dir;
  TurbulentPlateSettings s = plateSettings(kCentral);
  s.cycle = 1;
  s.precond = false;
  s.resTol = 1.0e-8;
  s.maxIter = 60000;
  const PlateResult mg = runPlate(dir.path, s, flatPlateCase(smallPlateGrid(), TURB_PLATE_PATCHES));
  report("central, V-cycle over two levels", mg);
  ASSERT_TRUE(mg.ok()) << mg.result.out;
  ASSERT_LE(mg.logResDens(), -8.0);
  const int iter = mg.lines.back().iter;
  editInput(dir.path / "plate.rin",
            {{"CYCLE", "0"}, {"STARTITER", std::to_string(iter)}, {"MAXITER", std::to_string(iter + 60000)},
             {"RESTOL", "1.0e-9"}});
  const RunResult single = runProgram("vnsolv", "plate 1", dir.path);
  const std::vector<ConvergenceLine> lines = convergenceLines(single.out);
  ASSERT_FALSE(lines.empty()) << single.out;
  EXPECT_LE(lines.back().values.at(0), -9.0);
  char name[32];
  std::snprintf(name, sizeof name, "plate.rsoa_%06d", lines.back().iter);
  const double d = largestDifference(mg.solution, readSolutionText(dir.path / name, 1, true));
  std::printf("single grid continued to %d iterations: largest relative difference %.2e\n", lines.back().iter, d);
  EXPECT_LE(d, 1.0e-6);
}

// The plate cut at the leading edge into two regions gives the one-region
// solution: both converged to a density residual ratio of 1e-9 agree to 1e-6
// in every cell.
TEST(TurbulentFlatPlate, TwoRegionsAgreeWithOne) {
  TurbulentPlateSettings s = plateSettings(kCentral);
  s.resTol = 1.0e-9;
  s.maxIter = 60000;
  auto whole = std::async(std::launch::async,
                          [&] { return runPlate(s, flatPlateCase(smallPlateGrid(), TURB_PLATE_PATCHES)); });
  const PlateResult cut = runPlate(s, flatPlateCase(smallPlateGrid(), TURB_PLATE_PATCHES, true));
  const PlateResult one = whole.get();
  report("central, one region", one);
  report("central, two regions", cut);
  ASSERT_TRUE(one.ok()) << one.result.out;
  ASSERT_TRUE(cut.ok()) << cut.result.out;
  EXPECT_LE(one.logResDens(), -9.0);
  EXPECT_LE(cut.logResDens(), -9.0);
  const double d = largestDifference(one.solution, {joined(cut.solution)});
  std::printf("two regions against one: largest relative difference %.2e\n", d);
  EXPECT_LE(d, 1.0e-6);
}

// Label validation-long (run by hand, about an hour): the plate on the grid
// refined twice in each direction of the plane (136 x 96 x 2) comes within 3 %
// of the reference and closer than the 68 x 48 grid; the central scheme's
// figure on the refined grid and the upwind figure of the default "ENTRLIN"
// (20 m/s) on the 68 x 48 grid are printed for comparison. A second plate
// grid, made as a user would make it (the wall spacing carried ahead of the
// leading edge), converges six orders at the default "ENTRLIN" to the same
// skin friction within 1 %.
bool longRunsWanted() {
  const char* e = std::getenv("VORN_LONG_VALIDATION");
  return e != nullptr && *e != '\0' && std::string(e) != "0";
}

TEST(TurbulentFlatPlateLong, RefinedGridComesCloser) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  auto start = [](TurbulentPlateSettings s, int refine) {
    s.maxIter = 100000;
    return std::async(std::launch::async,
                      [s, refine] { return runPlate(s, flatPlateCase(plateGrid(refine), TURB_PLATE_PATCHES)); });
  };
  TurbulentPlateSettings defaultBound = plateSettings(kUpwind);
  defaultBound.turbulence = "CFL        10.0\n";
  auto coarse = start(plateSettings(kUpwind), 1);
  auto fine = start(plateSettings(kUpwind, 2), 2);
  auto central = start(plateSettings(kCentral, 2), 2);
  auto bound = start(defaultBound, 1);
  const PlateResult c = coarse.get(), f = fine.get(), cc = central.get(), b = bound.get();
  report("upwind, 68 x 48 x 2", c);
  report("upwind, 136 x 96 x 2", f);
  report("central, 136 x 96 x 2", cc);
  report("upwind, 68 x 48 x 2, default ENTRLIN", b);
  ASSERT_TRUE(f.ok()) << f.result.out;
  EXPECT_LE(f.logResDens(), -6.0);
  EXPECT_LE(f.yPlus, 1.0);
  EXPECT_NEAR(f.cf / kCfRef, 1.0, 0.03);
  EXPECT_LT(std::abs(f.cf / kCfRef - 1.0), std::abs(c.cf / kCfRef - 1.0));
}

TEST(TurbulentFlatPlateLong, SecondGridAtDefaultBound) {
  if (!longRunsWanted()) GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  TurbulentPlateSettings s = plateSettings(kUpwind);
  s.turbulence = kTurbulenceDefaultBound;
  s.resTol = 1.0e-7;  // the model's residual trails the density's by some half an order
  // About 10,000 iterations reach it; a reconstruction that leans on the far
  // side of the face stalls here near -6 in the density and never gets there.
  s.maxIter = 20000;
  const PlateResult r = runPlate(s, flatPlateCase(carriedSpacingPlateGrid(), TURB_PLATE_PATCHES));
  report("upwind, 68 x 44 x 2, wall spacing carried ahead, default ENTRLIN", r);
  ASSERT_TRUE(r.ok()) << r.result.out;
  EXPECT_LE(r.logResDens(), -6.0);
  EXPECT_LE(r.logResTurb(), -6.0);
  EXPECT_LE(r.yPlus, 1.0);
  EXPECT_NEAR(r.cf / kCfRef, 1.0, 0.01);
}

}  // namespace
}  // namespace vorn::test
