// The upwind scheme does not depend on the direction in which the grid is
// numbered: on the section O-grid (tests/OGridCases.h) numbered backwards in
// i and k the state after some iterations from the free stream is the same,
// cell by cell and bit for bit, and on the grid made mirror-symmetric about
// the chord the section at zero incidence gets no lift and the state is
// mirror-symmetric; first and second order, with and without preconditioning,
// on the finest level and through the coarse levels of a V-cycle. A symmetry
// plane is an exact mirror: a quarter duct between two symmetry planes steps
// as the quarter of the whole duct.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Monitor.h"
#include "Multigrid.h"
#include "OGridCases.h"
#include "PatchTypes.h"
#include "Routines.h"
#include "TestUtil.h"
#include "TimeInt.h"

namespace vorn::test {
namespace {

struct Scheme {
  const char* name;
  int order;
  bool precond;
  int cycle;  // 0 single grid, 1 V-cycle
};
void PrintTo(const Scheme& s, std::ostream* os) { *os << s.name; }

// The small section case of these tests at Mach 0.3 and the given incidence.
OGridCase sectionOf(const Scheme& s, double attack) {
  OGridCase c = sectionCase();
  c.grid.ni = 32;
  c.grid.nj = 8;
  c.grid.nk = 4;
  c.grid.levels = s.cycle == 0 ? 1 : 2;
  c.flow = {0.3, attack};
  c.cfl = 2.0;
  c.cycle = s.cycle;
  return c;
}

// Cell states (i, j, k -> five components) of level 1 after `iters`
// iterations of the case on the given grid, and the force on the body
// normal to the chord over the dynamic pressure times chord and span.
struct Result {
  int ni = 0, nj = 0, nk = 0;
  std::vector<double> cv;
  double lift = 0.0;
  const double* at(int i, int j, int k) const {
    return &cv[5 * static_cast<std::size_t>((i - 1) + ni * ((j - 1) + nj * (k - 1)))];
  }
};

Result run(const Scheme& s, const OGridCase& c, const GridBlock& grid, int iters) {
  TempDir dir;
  writeOGridCase(dir.path, "body", c, grid);
  std::string rin = readFile(dir.path / "body.rin");
  setInputKey(rin, "DISCR", "1");
  addInputKey(rin, "# NUMERICS", "ORDER", std::to_string(s.order));
  addInputKey(rin, "# TIMESTEP", "PRECONDON", s.precond ? "1" : "0");
  writeFile(dir.path / "body.rin", rin);

  Global g;
  startFlowSolver(g, dir.path, "body");
  for (g.iter = 0; g.iter < iters; ++g.iter) {
    if (c.cycle == 0) {
      int form = 0, add = 0;
      hybridMultistage(g, form, add);
    } else {
      multigridCycle(g);
    }
  }

  Region& reg = regionOf(g, 1);
  const Level& l = levelOf(reg, 1);
  const Strides cs = cellStrides(reg, 1), ns = nodeStrides(reg, 1);
  Result r{l.icells, l.jcells, l.kcells, {}, 0.0};
  for (int k = 1; k <= l.kcells; ++k)
    for (int j = 1; j <= l.jcells; ++j)
      for (int i = 1; i <= l.icells; ++i)
        for (int m = 1; m <= 5; ++m) r.cv.push_back(l.cv(m, linearIndex(i, j, k, cs)));
  // Wall pressure extrapolated from the first two cells, on the faces of
  // patch 3 (j-min), whose vectors point into the body.
  double fy = 0.0;
  for (int k = 1; k <= l.kcells; ++k)
    for (int i = 1; i <= l.icells; ++i) {
      const double p1 = l.dv(5, linearIndex(i, 1, k, cs)), p2 = l.dv(5, linearIndex(i, 2, k, cs));
      fy += 0.5 * (3.0 * p1 - p2) * l.sj(2, linearIndex(i, 1, k, ns));
    }
  const FlowState fs = c.flow.state();
  const double span = l.xyz(3, linearIndex(1, 1, l.kcells + 1, ns)) - l.xyz(3, linearIndex(1, 1, 1, ns));
  r.lift = fy / (0.5 * fs.rho * (fs.u * fs.u + fs.v * fs.v) * span);
  return r;
}

class UpwindSymmetry : public ::testing::TestWithParam<Scheme> {};

TEST_P(UpwindSymmetry, GridNumberedBackwardsGivesTheSameStateBitForBit) {
  const Scheme& s = GetParam();
  const OGridCase c = sectionOf(s, 3.0);
  const GridBlock grid = oGrid(c.grid);
  const Result a = run(s, c, grid, 40);
  const Result b = run(s, c, reversedIK(grid), 40);
  int differing = 0;
  double largest = 0.0;
  for (int k = 1; k <= a.nk; ++k)
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= a.ni; ++i)
        for (int m = 0; m < 5; ++m) {
          const double x = a.at(i, j, k)[m], y = b.at(a.ni + 1 - i, j, a.nk + 1 - k)[m];
          if (x != y) {
            ++differing;
            largest = std::max(largest, std::fabs(x - y) / std::fabs(x));
          }
        }
  EXPECT_EQ(differing, 0) << "largest relative difference " << largest;
  EXPECT_GT(std::fabs(a.lift), 0.01) << "the section at incidence has lift";
}

TEST_P(UpwindSymmetry, SymmetricSectionAtZeroIncidenceHasNoLift) {
  const Scheme& s = GetParam();
  const OGridCase c = sectionOf(s, 0.0);
  const Result a = run(s, c, mirrorSymmetric(oGrid(c.grid)), 40);
  EXPECT_LT(std::fabs(a.lift), 1e-13);
  // The state is the mirror image of itself: cell i of the upper half
  // against cell ni + 1 - i of the lower, the y-momentum reversed; bit for
  // bit without preconditioning, to round-off with it (its eigenvectors mix
  // the velocity components in sums that the reflection reorders).
  int differing = 0;
  double largest = 0.0;
  for (int k = 1; k <= a.nk; ++k)
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= a.ni / 2; ++i) {
        const double* up = a.at(i, j, k);
        const double* lo = a.at(a.ni + 1 - i, j, k);
        const double scale[5] = {1.2, 120.0, 120.0, 120.0, 2.5e5};
        for (int m = 0; m < 5; ++m) {
          const double mirrored = m == 2 ? -lo[m] : lo[m];
          differing += up[m] != mirrored;
          largest = std::max(largest, std::fabs(up[m] - mirrored) / scale[m]);
        }
      }
  if (!s.precond) {
    EXPECT_EQ(differing, 0);
  }
  EXPECT_LT(largest, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Schemes, UpwindSymmetry,
                         ::testing::Values(Scheme{"first", 1, false, 0}, Scheme{"second", 2, false, 0},
                                           Scheme{"firstPrecond", 1, true, 0}, Scheme{"secondPrecond", 2, true, 0},
                                           Scheme{"secondVcycle", 2, false, 1},
                                           Scheme{"secondPrecondVcycle", 2, true, 1}),
                         [](const ::testing::TestParamInfo<Scheme>& i) { return std::string(i.param.name); });

// A laminar square duct 0.5 m wide along x: an inflow of total pressure at
// i-min, a static pressure at i-max, no-slip walls; as the whole duct (8 x 8
// cells across) or as its quarter y, z > 0 (4 x 4 cells) with symmetry
// planes at y = 0 (j-min) and z = 0 (k-min). 12 cells along 1.5 m, Reynolds
// number 50 on the width, Mach 0.05.
struct DuctScheme {
  const char* name;
  int discr, order;
  bool precond;
};
void PrintTo(const DuctScheme& s, std::ostream* os) { *os << s.name; }

// The cells of the quarter y, z > 0 (j, k 1..4 of the quarter, 5..8 of the
// whole duct) after `iters` single-grid iterations from a uniform start.
struct DuctQuarter {
  std::vector<double> cv;  // five components per cell, i fastest
  double axisCrossFlow = 0.0;  // largest |v| / u of the cells at the axis
};

DuctQuarter runDuct(const DuctScheme& s, bool quarter, int iters) {
  constexpr int ni = 12, across = 8;
  const int n = quarter ? across / 2 : across;
  const double lo = quarter ? 0.0 : -0.25;
  const GridBlock block = makeBlock(ni, n, n, [&](int i, int j, int k) {
    return std::array<double, 3>{1.5 * i / ni, lo + 0.5 * j / across, lo + 0.5 * k / across};
  });
  const int side = quarter ? BC_SYMMETRY : BC_NOSLIP;
  const CaseGrid cg = singleRegion(block, {BC_INFLOW, BC_OUTFLOW, side, BC_NOSLIP, side, BC_NOSLIP});
  const FlowState start{1.2, 17.0, 0.0, 0.0, 1.0e5, 1.4};
  TempDir dir;
  writeCaseGrid(dir.path, "duct", cg, 1, start);
  InputSection reference = referenceSection(start);
  reference.keys.emplace_back("VISCLAM", number(1.2 * 17.0 * 0.5 / 50.0));
  writeFile(dir.path / "duct.rin",
            inputText("Laminar square duct.",
                      {reference,
                       {"# FLOWMODEL", {{"MODEL", "1"}, {"MOVEGRID", "0"}}},
                       {"# VISCMODEL", {{"MODEL", "1"}}},
                       {"# NUMERICS",
                        {{"CFL", "2.0"},
                         {"DISCR", std::to_string(s.discr)},
                         {"ORDER", std::to_string(s.order)}}},
                       {"# TIMESTEP",
                        {{"FLOWTYPE", "0"},
                         {"MAXITER", "1000"},
                         {"PRECONDON", s.precond ? "1" : "0"}}},
                       {"# MULTIGRID", {{"CYCLE", "0"}}},
                       kTextFormatsSection}));
  writeFile(dir.path / "duct.rbc",
            inputText("Duct.", {{"# BC_INFLOW",
                                 {{"TYPE", "1"},
                                  {"PTOT", "100400.0"},
                                  {"TTOT", "288.15"},
                                  {"BETAH", "0.0"},
                                  {"BETAV", "0.0"},
                                  {"EXTERNAL", "0"}}},
                                {"# BC_OUTFLOW", {{"TYPE", "1"}, {"PRESS", "100000.0"}, {"EXTERNAL", "0"}}},
                                {"# BC_NOSLIP", {{"ADIABAT", "1"}, {"COMPFORCE", "0"}, {"EXTERNAL", "0"}}}}));
  Global g;
  startFlowSolver(g, dir.path, "duct");
  for (g.iter = 0; g.iter < iters; ++g.iter) {
    int form = 0, add = 0;
    hybridMultistage(g, form, add);
  }
  Region& reg = regionOf(g, 1);
  const Level& l = levelOf(reg, 1);
  const Strides cs = cellStrides(reg, 1);
  const int first = quarter ? 1 : across / 2 + 1;
  DuctQuarter q;
  for (int k = first; k < first + across / 2; ++k)
    for (int j = first; j < first + across / 2; ++j)
      for (int i = 1; i <= ni; ++i) {
        const long long c = linearIndex(i, j, k, cs);
        for (int m = 1; m <= 5; ++m) q.cv.push_back(l.cv(m, c));
        if (j == first && k == first)
          q.axisCrossFlow = std::max(q.axisCrossFlow, std::fabs(l.cv(3, c) / l.cv(2, c)));
      }
  return q;
}

class QuarterDuct : public ::testing::TestWithParam<DuctScheme> {};

// Every iteration gives the quarter duct the state of the whole duct's
// quarter, to round-off; the cross-flow at the axis, which the symmetry
// planes must carry as the interior faces do, is well above it.
TEST_P(QuarterDuct, StepsAsTheQuarterOfTheWholeDuct) {
  const DuctScheme& s = GetParam();
  const DuctQuarter whole = runDuct(s, false, 60);
  const DuctQuarter quarter = runDuct(s, true, 60);
  ASSERT_EQ(whole.cv.size(), quarter.cv.size());
  const double scale[5] = {1.2, 20.0, 20.0, 20.0, 2.5e5};
  double largest = 0.0;
  for (std::size_t n = 0; n < whole.cv.size(); ++n)
    largest = std::max(largest, std::fabs(whole.cv[n] - quarter.cv[n]) / scale[n % 5]);
  EXPECT_LT(largest, 1e-12) << "largest difference of the quarter from the whole duct's quarter";
  EXPECT_GT(whole.axisCrossFlow, 1e-4) << "cross-flow at the axis";
}

INSTANTIATE_TEST_SUITE_P(Schemes, QuarterDuct,
                         ::testing::Values(DuctScheme{"central", 0, 2, false}, DuctScheme{"upwindFirst", 1, 1, false},
                                           DuctScheme{"upwindSecond", 1, 2, false},
                                           DuctScheme{"upwindSecondPrecond", 1, 2, true}),
                         [](const ::testing::TestParamInfo<DuctScheme>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vorn::test
