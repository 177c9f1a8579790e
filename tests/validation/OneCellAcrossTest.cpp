// A two-dimensional flow computed on a slab one cell thick between two
// symmetry planes, and on a slab four cells thick with three grid levels (one
// cell thick on the coarsest), is the flow of the slab eight cells thick:
// inviscid flow around a cylinder on a small O-grid of the body-grid family,
// every cell of every layer of the thick slab against the thin one, once
// both are converged to round-off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "CaseFiles.h"
#include "TestUtil.h"

namespace vorn::test {
namespace {

// The cylinder on 32 x 8 cells to 8 m from the wall; every cell 0.5 m
// across the slab, whatever the number of cells across; three grid levels
// but on the slab one cell thick.
BodyGridOptions slab(int across) {
  BodyGridOptions o = cylinderOGrid();
  o.around = 32;
  o.outward = 8;
  o.farfield = 8.0;
  o.ratio = 1.3;
  o.across = across;
  o.slab = 0.5 * across;
  o.levels = across == 1 ? 1 : 3;
  return o;
}

// Runs the cylinder at Mach 0.3 from the free stream until the density
// residual has fallen by 12 orders; cycle 0 single grid, 1 V-cycle.
BodyGridRun run(int across, int cycle) {
  OGridCase c;
  c.flow = {0.3, 0.0};
  c.cycle = cycle;
  std::string input = oGridInput(c);
  setInputKey(input, "MAXITER", "6000");
  setInputKey(input, "RESTOL", "1.0e-12");
  setInputKey(input, "PRNITER", "1");
  return runBodyGridCase(slab(across), c.flow.state(), input, oGridBoundaryInput(c.flow));
}

// Largest difference of a conservative variable between the thin slab's one
// layer of cells and every layer of the thick slab, over the largest value
// of that variable.
double largestDifference(const RegionSolution& thin, int thinLayer, const RegionSolution& thick) {
  double worst = 0.0;
  for (int n = 0; n < 5; ++n) {
    double scale = 0.0, diff = 0.0;
    for (int k = 1; k <= thick.nk; ++k)
      for (int j = 1; j <= thick.nj; ++j)
        for (int i = 1; i <= thick.ni; ++i) {
          const double a = thin.cv[n][thin.cell(i, j, thinLayer)], b = thick.cv[n][thick.cell(i, j, k)];
          scale = std::max(scale, std::abs(b));
          diff = std::max(diff, std::abs(a - b));
        }
    if (n == 3) continue;  // the momentum across the slab, zero
    worst = std::max(worst, diff / scale);
  }
  return worst;
}

TEST(OneCellAcross, ThinSlabsGiveTheSolutionOfTheThickOne) {
  const BodyGridRun thick = run(8, 0), thin = run(1, 0), mg = run(4, 1);
  const struct {
    const char* name;
    const BodyGridRun& r;
    int nk;
  } runs[] = {{"eight cells, single grid", thick, 8}, {"one cell, single grid", thin, 1},
              {"four cells, V-cycles over three levels", mg, 4}};
  for (const auto& r : runs) {
    ASSERT_EQ(r.r.result.status, 0) << r.name << '\n' << r.r.result.out;
    ASSERT_FALSE(r.r.lines.empty()) << r.name;
    std::printf("%s: %d iterations to %.2f\n", r.name, r.r.lines.back().iter, r.r.lines.back().logRes);
    EXPECT_LE(r.r.lines.back().logRes, -12.0) << r.name;
    ASSERT_EQ(r.r.solution.nk, r.nk) << r.name;
  }
  // The momentum across the slab stays zero.
  for (const auto& r : runs) {
    double w = 0.0, u = 0.0;
    for (double v : r.r.solution.cv[3]) w = std::max(w, std::abs(v));
    for (double v : r.r.solution.cv[1]) u = std::max(u, std::abs(v));
    EXPECT_LE(w, 1e-12 * u) << r.name;
  }

  const double one = largestDifference(thin.solution, 1, thick.solution);
  double four = 0.0;
  for (int k = 1; k <= 4; ++k) four = std::max(four, largestDifference(mg.solution, k, thick.solution));
  std::printf("largest relative difference to eight cells across: one cell %.2e, four cells %.2e\n", one, four);
  EXPECT_LE(one, 1e-10);
  EXPECT_LE(four, 1e-10);
}

// The upwind scheme of second order on slabs one cell thick but ten times
// apart in thickness: the two-dimensional flow must not see the thickness.
// The limiter is set to act (a small "LIMFAC") on this coarse grid, so the
// thresholds of its smooth slopes decide the face values around the
// suction peaks and the stagnation points. Their cell size is the width of
// the two cells across the face (mean volume over face area): a volume to
// some power alone would carry the slab's thickness into the answer.
TEST(OneCellAcross, UpwindLimiterDoesNotSeeTheSlabThickness) {
  auto runSlab = [](double thickness) {
    BodyGridOptions o = slab(1);
    o.slab = thickness;
    OGridCase c;
    c.flow = {0.3, 0.0};
    std::string input = oGridInput(c);
    setInputKey(input, "DISCR", "1");
    addInputKey(input, "# NUMERICS", "ORDER", "2");
    addInputKey(input, "# NUMERICS", "LIMFAC", "0.5");
    setInputKey(input, "MAXITER", "20000");
    setInputKey(input, "RESTOL", "1.0e-12");
    setInputKey(input, "PRNITER", "100");
    return runBodyGridCase(o, c.flow.state(), input, oGridBoundaryInput(c.flow));
  };
  const BodyGridRun wide = runSlab(0.5), narrow = runSlab(0.05);
  for (const BodyGridRun* r : {&wide, &narrow}) {
    ASSERT_EQ(r->result.status, 0) << r->result.out;
    ASSERT_FALSE(r->lines.empty());
    EXPECT_LE(r->lines.back().logRes, -12.0) << r->result.out;
  }
  // Momentum and energy scale with nothing but the flow; the conservative
  // variables of every cell alike to the convergence level.
  const double d = largestDifference(narrow.solution, 1, wide.solution);
  std::printf("upwind, slabs 0.5 and 0.05 m thick: %d and %d iterations, largest relative difference %.2e\n",
              wide.lines.back().iter, narrow.lines.back().iter, d);
  EXPECT_LE(d, 1e-9);
}

}  // namespace
}  // namespace vorn::test
