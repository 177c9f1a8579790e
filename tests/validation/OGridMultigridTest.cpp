// Multigrid on O-grids around a cylinder and a symmetric section (grids of
// tests/OGridCases.h, three levels), from the free stream:
// the single grid converges, V- and W-cycles converge further in at most half
// its work and to its solution; on a thin slab the cycles converge without a
// stall; the lift of the section against thin-airfoil theory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "Monitor.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TestUtil.h"
#include "TimeInt.h"
#include "OGridCases.h"

namespace vorn::test {
namespace {

// Record of one run from the free stream in this process: the density
// residual ratio after every iteration, the interior state at the end.
struct Record {
  std::vector<double> logRes;
  double cost = 1.0;       // work of an iteration in fine-grid multistage steps
  std::vector<double> cv;  // five components of every interior cell of level 1
  double lift = 0.0;       // lift coefficient of the body
  // First iteration whose residual ratio is at or below 10^-orders, or -1.
  int itersTo(double orders) const {
    for (std::size_t n = 0; n < logRes.size(); ++n)
      if (logRes[n] <= -orders) return static_cast<int>(n) + 1;
    return -1;
  }
};

// Lift coefficient from the pressures on the body (patch 3, face j-min): the
// face pressure is the one the wall flux uses, extrapolated from the first
// two cells; reference area chord (1 m) times slab thickness.
double liftCoefficient(Global& g, const test::OGridCase& c) {
  Region& reg = regionOf(g, 1);
  const Level& l = levelOf(reg, 1);
  const Strides cs = cellStrides(reg, 1), ns = nodeStrides(reg, 1);
  double fx = 0.0, fy = 0.0;
  for (int k = 1; k <= l.kcells; ++k)
    for (int i = 1; i <= l.icells; ++i) {
      const double p1 = l.dv(5, linearIndex(i, 1, k, cs)), p2 = l.dv(5, linearIndex(i, 2, k, cs));
      const double pf = 0.5 * (3.0 * p1 - p2);
      const int n = linearIndex(i, 1, k, ns);  // face vector points into the body
      fx += pf * l.sj(1, n);
      fy += pf * l.sj(2, n);
    }
  const double span = l.xyz(3, linearIndex(1, 1, l.kcells + 1, ns)) - l.xyz(3, linearIndex(1, 1, 1, ns));
  const test::FlowState fs = c.flow.state();
  const double q = 0.5 * fs.rho * (fs.u * fs.u + fs.v * fs.v);
  const double a = c.flow.attack * std::numbers::pi / 180.0;
  return (fy * std::cos(a) - fx * std::sin(a)) / (q * 1.0 * span);
}

// The work of the multistage steps the cycles have run, counted in
// fine-grid steps: each step weighted by the cells of its level over those
// of level 1. Counted, not timed, so that no result depends on the load of
// the machine.
double g_stepWork = 0.0;
void (*g_smooth)(Global&, int&, int&) = nullptr;

long long cellsOn(const Global& g, bool current) {
  long long n = 0;
  for (const Region& reg : g.regions) {
    const Level& l = levelOf(reg, current ? reg.curLevel : 1);
    n += static_cast<long long>(l.icells) * l.jcells * l.kcells;
  }
  return n;
}

void countingSmooth(Global& g, int& formForcing, int& addForcing) {
  g_stepWork += static_cast<double>(cellsOn(g, true)) / static_cast<double>(cellsOn(g, false));
  g_smooth(g, formForcing, addForcing);
}

// Runs a case until the residual ratio falls by `orders` orders or maxIter
// iterations are done (or the state is lost).
Record run(const test::OGridCase& c, double orders, int maxIter) {
  TempDir dir;
  test::writeOGridCase(dir.path, "body", c);
  Global g;
  startFlowSolver(g, dir.path, "body");

  Record r;
  g_stepWork = 0.0;
  g_smooth = cycleSteps().smooth;
  cycleSteps().smooth = countingSmooth;
  for (g.iter = 0; g.iter < maxIter;) {
    if (c.cycle == 0) {
      int form = 0, add = 0;
      hybridMultistage(g, form, add);
    } else {
      multigridCycle(g);
    }
    g.iter += 1;
    convergenceNorm(g);
    const double lr = std::log10(g.resDens / g.resDensRef);
    r.logRes.push_back(lr);
    if (!std::isfinite(lr) || lr <= -orders) break;
  }

  cycleSteps().smooth = g_smooth;
  // The cost of a cycle in fine-grid steps: the work counted over the cycles run.
  if (c.cycle != 0) r.cost = g_stepWork / static_cast<double>(r.logRes.size());

  Region& reg = regionOf(g, 1);
  const Level& l = levelOf(reg, 1);
  const Box b = cellRange(reg, 1);
  const Strides s = cellStrides(reg, 1);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i)
        for (int m = 1; m <= 5; ++m) r.cv.push_back(l.cv(m, linearIndex(i, j, k, s)));
  r.lift = liftCoefficient(g, c);
  return r;
}

// The two settings of the multistage step: CFL 3 without residual smoothing,
// CFL 6 with it.
struct Setting {
  const char* name;
  bool section;
  double cfl, smoocf;
};

test::OGridCase caseOf(const Setting& s, int cycle) {
  test::OGridCase c = s.section ? test::sectionCase() : test::cylinderCase();
  c.cfl = s.cfl;
  c.smoocf = s.smoocf;
  c.cycle = cycle;
  return c;
}

const char* kCycleName[3] = {"single grid", "V-cycle", "W-cycle"};

// Work to six orders in fine-grid steps.
double workTo6(const Record& r) { return r.itersTo(6.0) * r.cost; }

class OGridMultigrid : public ::testing::TestWithParam<Setting> {};

// From the free stream: the single grid converges five orders; V- and
// W-cycles converge six in at most half its work, and after ten orders every
// cell agrees with the single grid's to 1e-7 of the free-stream density,
// momentum and total energy.
TEST_P(OGridMultigrid, CyclesPayOffAndReachTheSingleGridSolution) {
  std::vector<Record> r;
  for (int cycle : {0, 1, 2}) r.push_back(run(caseOf(GetParam(), cycle), 10.0, cycle == 0 ? 4000 : 800));

  ASSERT_GT(r[0].itersTo(6.0), 0) << "single grid: last ratio 10^" << r[0].logRes.back();
  EXPECT_GT(r[0].itersTo(5.0), 0);
  std::printf("%s: six orders in %d single-grid steps", GetParam().name, r[0].itersTo(6.0));
  for (int cycle : {1, 2})
    std::printf(", %d %ss of %.2f steps each (%.0f %% of the work)", r[cycle].itersTo(6.0), kCycleName[cycle],
                r[cycle].cost, 100.0 * workTo6(r[cycle]) / r[0].itersTo(6.0));
  std::printf("\n");
  for (int cycle : {1, 2}) {
    ASSERT_GT(r[cycle].itersTo(6.0), 0) << kCycleName[cycle] << ": last ratio 10^" << r[cycle].logRes.back();
    EXPECT_LE(workTo6(r[cycle]), 0.5 * r[0].itersTo(6.0)) << kCycleName[cycle];
  }

  const test::FlowState fs = caseOf(GetParam(), 0).flow.state();
  const auto cv0 = fs.cv();
  const double rhoV = fs.rho * std::hypot(fs.u, fs.v);
  const double scale[5] = {cv0[0], rhoV, rhoV, rhoV, cv0[4]};
  for (int cycle : {0, 1, 2}) ASSERT_GT(r[static_cast<std::size_t>(cycle)].itersTo(10.0), 0) << kCycleName[cycle];
  for (int cycle : {1, 2}) {
    double worst = 0.0;
    for (std::size_t n = 0; n < r[0].cv.size(); ++n)
      worst = std::max(worst, std::abs(r[static_cast<std::size_t>(cycle)].cv[n] - r[0].cv[n]) / scale[n % 5]);
    EXPECT_LE(worst, 1e-7) << kCycleName[cycle];
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, OGridMultigrid,
                         ::testing::Values(Setting{"cylinderCfl3", false, 3.0, -1.0},
                                           Setting{"cylinderCfl6Smoothed", false, 6.0, 0.6},
                                           Setting{"sectionCfl3", true, 3.0, -1.0},
                                           Setting{"sectionCfl6Smoothed", true, 6.0, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The long runs skip unless VORN_LONG_VALIDATION is set (not to "0").
bool longRunsWanted() {
  const char* e = std::getenv("VORN_LONG_VALIDATION");
  return e != nullptr && std::string(e) != "0";
}

// The cylinder on a slab 0.05 m thick, CFL 6 with residual smoothing.
test::OGridCase thinSlabCase(int cycle) {
  test::OGridCase c = test::cylinderCase();
  c.grid.slab = 0.05;
  c.cfl = 6.0;
  c.smoocf = 1.0;
  c.cycle = cycle;
  c.mgSmoocf = 0.1;
  return c;
}

// A slab 0.05 m thick: the spanwise spectral radius sets the time step
// everywhere, and residual smoothing is needed along the slab. Both cycles go
// down six orders without a stall: at least a fifth of an order in every 200
// cycles on the way.
TEST(ThinSlabMultigrid, CyclesConvergeSixOrdersWithoutAStall) {
  for (int cycle : {1, 2}) {
    const Record r = run(thinSlabCase(cycle), 6.0, 1500);
    const int n = r.itersTo(6.0);
    std::printf("thin slab, %s: six orders in %d cycles of %.2f steps each\n", kCycleName[cycle], n, r.cost);
    ASSERT_GT(n, 0) << kCycleName[cycle] << ": last ratio 10^" << r.logRes.back();
    double best = 0.0;
    for (int m = 0; m < n; ++m) {
      best = std::min(best, r.logRes[static_cast<std::size_t>(m)]);
      if (m >= 200) {
        EXPECT_LE(best, r.logRes[static_cast<std::size_t>(m - 200)] - 0.2)
            << kCycleName[cycle] << ": stall before cycle " << m + 1;
      }
    }
  }
}

// The single grid on the thin slab needs thousands of steps: the work of the
// cycles against it, for the record.
TEST(ThinSlabMultigridLong, WorkAgainstTheSingleGrid) {
  if (!longRunsWanted()) {
    GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  }
  double sgWork = 0.0;
  for (int cycle : {0, 1, 2}) {
    const Record r = run(thinSlabCase(cycle), 6.0, cycle == 0 ? 8000 : 1500);
    ASSERT_GT(r.itersTo(6.0), 0) << kCycleName[cycle];
    if (cycle == 0) sgWork = r.itersTo(6.0);
    std::printf("thin slab, %s: six orders in %d iterations (%.0f %% of the single grid's work)\n", kCycleName[cycle],
                r.itersTo(6.0), 100.0 * workTo6(r) / sgWork);
    if (cycle != 0) {
      EXPECT_LE(workTo6(r), 0.5 * sgWork) << kCycleName[cycle];
    }
  }
}

// Thin-airfoil theory for a symmetric section of thickness ratio t, with the
// Prandtl-Glauert rule: cl = 2 pi alpha (1 + 0.77 t) / sqrt(1 - M^2).
double theoreticalLift(const test::FreeStream& fs) {
  const double a = fs.attack * std::numbers::pi / 180.0;
  return 2.0 * std::numbers::pi * a * (1.0 + 0.77 * 0.12) / std::sqrt(1.0 - fs.mach * fs.mach);
}

Record sectionLift(int refine) {
  test::OGridCase c = test::sectionCase();
  const double slab = test::oGrid(c.grid).c[2].back();
  c.grid.ni <<= refine;
  c.grid.nj <<= refine;
  c.grid.firstCell /= 1 << refine;
  c.grid.slab = slab;  // the thickness of the test grid's slab
  c.cfl = 6.0;
  c.smoocf = 0.6;
  c.cycle = 2;
  return run(c, 8.0, 3000);
}

TEST(SectionLift, NearThinAirfoilTheory) {
  const Record r = sectionLift(0);
  const double theory = theoreticalLift(test::sectionCase().flow);
  std::printf("section at Mach 0.5, 1.25 degrees, 64 x 16 cells: cl %.4f (theory %.4f)\n", r.lift, theory);
  ASSERT_GT(r.itersTo(8.0), 0);
  EXPECT_NEAR(r.lift, theory, 0.12 * theory);
}

TEST(SectionLiftLong, RefinedTwiceComesCloser) {
  if (!longRunsWanted()) {
    GTEST_SKIP() << "long validation: set VORN_LONG_VALIDATION=1 (ctest -L validation-long)";
  }
  const double theory = theoreticalLift(test::sectionCase().flow);
  const Record coarse = sectionLift(0), fine = sectionLift(2);
  std::printf("section at Mach 0.5, 1.25 degrees: cl %.4f on 64 x 16 cells, %.4f on 256 x 64 (theory %.4f)\n",
              coarse.lift, fine.lift, theory);
  ASSERT_GT(fine.itersTo(8.0), 0);
  EXPECT_NEAR(fine.lift, theory, 0.08 * theory);
  EXPECT_LT(std::abs(fine.lift - theory), std::abs(coarse.lift - theory));
}

}  // namespace
}  // namespace vorn::test
