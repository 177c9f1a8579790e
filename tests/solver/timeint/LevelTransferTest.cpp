// Transfers between grid levels on cases read by the solver's start-up: the
// solution carried to the coarser level, the corrections brought back, and
// the forcing term that ties the coarse residual to the fine one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BodyGridCases.h"
#include "Boundary.h"
#include "CaseBuilder.h"
#include "CaseFiles.h"
#include "DummyEdges.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {
namespace {

// Writes the case "box" of the grid into dir, with the free stream as its
// initial solution and the input of the settings, and runs the solver's
// start-up on it: g then holds the case as a run would begin it.
// editInput, when given, changes the user input first.
void startCase(Global& g, const std::filesystem::path& dir, const test::CaseGrid& cg, int levels,
               const test::RunSettings& s, const std::function<void(std::string&)>& editInput = {}) {
  test::writeCaseGrid(dir, "box", cg, levels, test::freeStream());
  std::string rin = test::userInputText(s);
  if (editInput) editInput(rin);
  test::writeFile(dir / "box.rin", rin);
  test::writeFile(dir / "box.rbc", test::boundaryInputText());
  g.inputDir = dir.string() + "/";
  g.outputDir = dir.string() + "/";
  g.casename = "box";
  g.verbLevel = 0;
  initFlowSolver(g);
}

int cellOf(Global& g, int lev, int i, int j, int k) { return test::cellIndex(regionOf(g, 1), lev, i, j, k); }

constexpr std::array<int, 6> ALL_FARFIELD{80, 80, 80, 80, 80, 80};
constexpr std::array<int, 6> ALL_PERIODIC{110, 110, 110, 110, 110, 110};

// Free-stream conservative variables.
std::array<double, 5> freeCv() { return test::freeStream().cv(); }

// Sets cv of every cell of level lev, dummy layers included, to f(i, j, k).
template <class F>
void setLevelState(Global& g, int lev, F f) {
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, lev);
  const Box b = cellRangeWithDummies(reg, lev);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const std::array<double, 5> q = f(i, j, k);
        for (int n = 1; n <= 5; ++n) l.cv(n, cellOf(g, lev, i, j, k)) = q[static_cast<std::size_t>(n - 1)];
      }
}

// The free stream plus a field linear in the position x (in fine-cell units).
std::array<double, 5> linearState(double xi, double xj, double xk) {
  std::array<double, 5> q = freeCv();
  const double s = 1e-3 * (xi + 2.0 * xj - 1.5 * xk);
  for (int n = 0; n < 5; ++n) q[static_cast<std::size_t>(n)] *= 1.0 + s * (n + 1);
  return q;
}

// Position of coarse index c (of nc interior cells) in fine-cell units as the
// transfer sees it: the mean of its two fine cells in the interior, the same
// dummy layer outside.
double finePosition(int c, int nc, int nf) {
  if (c < 1) return c;
  if (c > nc) return nf + (c - nc);
  return 2.0 * c - 0.5;
}

TEST(Injection, CarriesInteriorAndDummyCellsToTheCoarserLevel) {
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(8, 6, 4), ALL_FARFIELD), 2, test::RunSettings{});
  const Level& fine = levelOf(regionOf(g, 1), 1);
  Level& coarse = levelOf(regionOf(g, 1), 2);
  setLevelState(g, 1, [](int i, int j, int k) { return linearState(i, j, k); });
  coarse.cv.fill(-1.0);

  injection(g);
  EXPECT_EQ(g.curLevel, 1);
  EXPECT_EQ(regionOf(g, 1).curLevel, 1);
  EXPECT_EQ(g.gasPropsPending[1], 0);

  // Farfield patches are refilled on the finest level only, and a single
  // region has no edge or corner sources: every coarse cell keeps what the
  // transfer wrote.
  const Box b = cellRangeWithDummies(regionOf(g, 1), 2);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const std::array<double, 5> q =
            linearState(finePosition(i, coarse.icells, fine.icells), finePosition(j, coarse.jcells, fine.jcells),
                        finePosition(k, coarse.kcells, fine.kcells));
        for (int n = 1; n <= 5; ++n)
          ASSERT_NEAR(coarse.cv(n, cellOf(g, 2, i, j, k)), q[static_cast<std::size_t>(n - 1)],
                      1e-12 * std::abs(q[static_cast<std::size_t>(n - 1)]))
              << i << ' ' << j << ' ' << k << " component " << n;
      }
  // Dependent variables of the coarse level come from the transferred state.
  const int c = cellOf(g, 2, 2, 2, 1);
  EXPECT_NEAR(coarse.dv(1, c), coarse.cv(2, c) / coarse.cv(1, c), 1e-12);
}

TEST(Injection, WeightsByTheFineVolumes) {
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(4, 4, 4), ALL_FARFIELD), 2, test::RunSettings{});
  Level& fine = levelOf(regionOf(g, 1), 1);
  const double rho = freeCv()[0];
  const int heavy = cellOf(g, 1, 3, 4, 3);
  fine.cv(1, heavy) = 2.0 * rho;
  fine.vol(heavy) *= 3.0;
  injection(g);
  EXPECT_NEAR(levelOf(regionOf(g, 1), 2).cv(1, cellOf(g, 2, 2, 2, 2)), 1.3 * rho, 1e-12 * rho);
}

// A change of the same value c in every interior coarse cell after the
// transfer, the coarse dummy cells refilled as a multistage step refills them,
// without smoothing: what each fine cell gains, per component.
struct GainCase {
  const char* name;
  std::array<int, 6> faces;
  int ni;
  std::vector<std::array<int, 3>> cells;
  std::vector<std::array<double, 5>> gains;
};

std::array<double, 5> same(double gain) { return {gain, gain, gain, gain, gain}; }

class ConstantCorrection : public ::testing::TestWithParam<GainCase> {};

TEST_P(ConstantCorrection, GainsDependOnThePatchesBehindTheCoarseCells) {
  const GainCase& gc = GetParam();
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(gc.ni, 8, 8), gc.faces), 2, test::RunSettings{});
  Level& fine = levelOf(regionOf(g, 1), 1);
  Level& coarse = levelOf(regionOf(g, 1), 2);
  injection(g);
  const std::array<double, 5> c = {1e-3, 0.2, -0.1, 0.05, 300.0};
  const Box in = cellRange(regionOf(g, 1), 2);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j)
      for (int i = in.ibeg; i <= in.iend; ++i)
        for (int m = 1; m <= 5; ++m) coarse.cv(m, cellOf(g, 2, i, j, k)) += c[static_cast<std::size_t>(m - 1)];
  setCurrentLevel(g, 2);
  refreshDummyCells(g);
  const RealArray before = fine.cv;

  prolongateCorrections(g);
  EXPECT_EQ(g.curLevel, 2);
  setCurrentLevel(g, 1);

  for (std::size_t t = 0; t < gc.cells.size(); ++t) {
    const auto [i, j, k] = gc.cells[t];
    const int n = cellOf(g, 1, i, j, k);
    for (int m = 1; m <= 5; ++m) {
      const double cm = c[static_cast<std::size_t>(m - 1)];
      EXPECT_NEAR(fine.cv(m, n) - before(m, n), gc.gains[t][static_cast<std::size_t>(m - 1)] * cm,
                  1e-9 * (std::abs(before(m, n)) + std::abs(cm)))
          << gc.name << " cell " << i << ' ' << j << ' ' << k << " component " << m;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ConstantCorrection,
    ::testing::Values(
        // Farfield dummy cells keep their transferred values on the coarse
        // level: no correction behind them. Nine fine cells along i: the
        // ninth belongs to no coarse cell.
        GainCase{"farfield",
                 ALL_FARFIELD,
                 9,
                 {{4, 4, 4}, {1, 4, 4}, {2, 4, 4}, {8, 4, 4}, {9, 4, 4}, {1, 1, 4}, {1, 8, 8}, {1, 1, 1}, {8, 8, 8}},
                 {same(1.0), same(0.75), same(1.0), same(0.75), same(0.0), same(0.5625), same(0.421875),
                  same(0.421875), same(0.421875)}},
        // A single region has no sources for its edge and corner cells.
        GainCase{"periodic",
                 ALL_PERIODIC,
                 8,
                 {{4, 4, 4}, {1, 4, 4}, {8, 5, 3}, {1, 1, 4}, {8, 4, 8}, {1, 1, 1}, {8, 8, 8}},
                 {same(1.0), same(1.0), same(1.0), same(0.9375), same(0.9375), same(0.84375), same(0.84375)}},
        // Behind a symmetry plane the mirrored correction: the momentum normal
        // to the plane gains 3/4 - 1/4 next to it, everything else all of it,
        // along edges and at corners too.
        GainCase{"symmetry",
                 {100, 100, 100, 100, 100, 100},
                 8,
                 {{4, 4, 4}, {1, 4, 4}, {4, 8, 4}, {4, 4, 1}, {1, 1, 4}, {8, 8, 8}},
                 {same(1.0),
                  {1.0, 0.5, 1.0, 1.0, 1.0},
                  {1.0, 1.0, 0.5, 1.0, 1.0},
                  {1.0, 1.0, 1.0, 0.5, 1.0},
                  {1.0, 0.5, 0.5, 1.0, 1.0},
                  {1.0, 0.5, 0.5, 0.5, 1.0}}},
        // Slip walls take the same mirror rule next to their faces.
        GainCase{"slipWall",
                 {60, 60, 60, 60, 60, 60},
                 8,
                 {{4, 4, 4}, {1, 4, 4}, {4, 8, 4}, {4, 4, 1}},
                 {same(1.0), {1.0, 0.5, 1.0, 1.0, 1.0}, {1.0, 1.0, 0.5, 1.0, 1.0}, {1.0, 1.0, 1.0, 0.5, 1.0}}},
        // A slab between two symmetry planes beside a connection (i) and a
        // slip wall (j): the edge cells along the planes mirror the cells of
        // the neighbouring face, so the fine cells next to a plane gain what
        // those one layer further in gain, but for the reversed normal momentum.
        GainCase{"symmetryBesideOthers",
                 {110, 110, 60, 60, 100, 100},
                 8,
                 {{4, 4, 4}, {4, 4, 2}, {1, 4, 1}, {1, 4, 2}, {4, 1, 1}, {4, 1, 2}, {4, 8, 8}},
                 {same(1.0),
                  same(1.0),
                  {1.0, 1.0, 1.0, 0.5, 1.0},
                  same(1.0),
                  {1.0, 1.0, 0.5, 0.5, 1.0},
                  {1.0, 1.0, 0.5, 1.0, 1.0},
                  {1.0, 1.0, 0.5, 0.5, 1.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prolongation, RestrictedLinearFieldComesBackExactlyAwayFromTheBoundary) {
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(16, 8, 8), ALL_FARFIELD), 2, test::RunSettings{});
  Level& fine = levelOf(regionOf(g, 1), 1);
  Level& coarse = levelOf(regionOf(g, 1), 2);
  setLevelState(g, 1, [](int i, int j, int k) { return linearState(i, j, k); });
  injection(g);

  // Correction: the coarse state relative to the free stream; the fine level
  // goes back to the free stream.
  const std::array<double, 5> w0 = freeCv();
  for (long long n = coarse.cvTransferred.lo2(); n <= coarse.cvTransferred.hi2(); ++n)
    for (int m = 1; m <= 5; ++m) coarse.cvTransferred(m, n) = w0[static_cast<std::size_t>(m - 1)];
  setLevelState(g, 1, [&](int, int, int) { return w0; });
  setCurrentLevel(g, 2);
  prolongateCorrections(g);
  setCurrentLevel(g, 1);

  for (int k = 2; k < fine.kcells; ++k)
    for (int j = 2; j < fine.jcells; ++j)
      for (int i = 2; i < fine.icells; ++i) {
        const std::array<double, 5> q = linearState(i, j, k);
        for (int m = 1; m <= 5; ++m)
          ASSERT_NEAR(fine.cv(m, cellOf(g, 1, i, j, k)), q[static_cast<std::size_t>(m - 1)],
                      1e-12 * std::abs(q[static_cast<std::size_t>(m - 1)]))
              << i << ' ' << j << ' ' << k;
      }
}

// A W-cycle over three levels whose smoothing steps add delta[l] to every
// interior cell of level l: a fine cell away from the block edges gains, on
// top of its own step, everything level 2 gained since the transfer onto it,
// over both its visits and both corrections from level 3.
TEST(WCycle, PassesOnEverythingSinceTheTransfer) {
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(16, 16, 16), ALL_PERIODIC), 3, test::RunSettings{});
  g.mgCycle = 2;
  g.mgSmoocf = 0.0;
  static const double delta[4] = {0.0, 1e-3, 2e-3, 4e-3};
  const CycleSteps steps{[](Global& gg, int&, int&) {
                           Region& reg = regionOf(gg, 1);
                           Level& l = levelOf(reg, gg.curLevel);
                           const Box b = cellRange(reg, gg.curLevel);
                           for (int k = b.kbeg; k <= b.kend; ++k)
                             for (int j = b.jbeg; j <= b.jend; ++j)
                               for (int i = b.ibeg; i <= b.iend; ++i)
                                 l.cv(1, cellOf(gg, gg.curLevel, i, j, k)) += delta[gg.curLevel];
                           refreshDummyCells(gg);
                         },
                         [](Global&) {},
                         [](Global&) {},
                         injection,
                         [](Global&) {},
                         prolongateCorrections};
  const Level& fine = levelOf(regionOf(g, 1), 1);
  const int n = cellOf(g, 1, 8, 8, 8);
  const double before = fine.cv(1, n);
  runMultigridCycle(g, steps);
  EXPECT_NEAR(fine.cv(1, n) - before, delta[1] + 2.0 * (delta[2] + delta[3]), 1e-15);
}

// Largest difference of a conservative variable between any layer of cells
// across k and the first one, on level lev, over the largest value of the
// density, of a momentum component or of the energy.
double departureAcrossK(Global& g, int lev) {
  const Level& l = levelOf(regionOf(g, 1), lev);
  std::array<double, 3> scale{}, diff{};
  for (int k = 1; k <= l.kcells; ++k)
    for (int j = 1; j <= l.jcells; ++j)
      for (int i = 1; i <= l.icells; ++i)
        for (int m = 1; m <= 5; ++m) {
          const std::size_t q = m == 1 ? 0 : (m == 5 ? 2 : 1);
          const double v = l.cv(m, cellOf(g, lev, i, j, k));
          scale[q] = std::max(scale[q], std::abs(v));
          diff[q] = std::max(diff[q], std::abs(v - l.cv(m, cellOf(g, lev, i, j, 1))));
        }
  return std::max({diff[0] / scale[0], diff[1] / scale[1], diff[2] / scale[2]});
}

// A two-dimensional flow on a slab between two symmetry planes (the cylinder
// of the body-grid family, eight cells across, a slip wall and a cut beside
// the planes) stays uniform across the slab on every level through the
// W-cycles from the free stream, at the input defaults.
TEST(WCycle, FlowUniformAcrossASlabStaysUniform) {
  test::TempDir dir;
  test::BodyGridOptions o = test::cylinderOGrid();
  o.around = 32;
  o.outward = 8;
  o.farfield = 8.0;
  o.across = 8;
  test::OGridCase c;
  c.flow = {0.25, 0.0};
  c.cycle = 2;
  std::string input = test::oGridInput(c);
  test::setInputKey(input, "K4INV", "128.0");
  test::writeBodyGridCase(dir.path, "body", o, c.flow.state(), input, test::oGridBoundaryInput(c.flow));
  Global g;
  test::startFlowSolver(g, dir.path, "body");
  ASSERT_EQ(g.nLevels, 3);
  for (int it = 0; it < 3; ++it) {
    multigridCycle(g);
    g.iter += 1;
    for (int lev = 1; lev <= 3; ++lev)
      EXPECT_LT(departureAcrossK(g, lev), 1e-13) << "cycle " << it + 1 << " level " << lev;
  }
}

// Level 1 of the case set to a wavy flow, its dummy cells filled.
void setWavyFineState(Global& g) {
  Region& reg = regionOf(g, 1);
  const double pi = 3.141592653589793;
  setLevelState(g, 1, [&](int i, int j, int k) {
    std::array<double, 5> q = freeCv();
    const double s = 0.02 * std::sin(0.7 * i) * std::cos(0.5 * j + 0.3 * k + pi / 5);
    q[0] *= 1.0 + s;
    q[2] += 0.1 * s * q[1];
    q[4] *= 1.0 + 0.5 * s;
    return q;
  });
  const LevelCells span = levelCellSpan(reg, 1);
  dependentVariables(reg, span.first, span.last, 0, 1);
  refreshDummyCells(g);
}

TEST(Forcing, CoarseResidualOfTheTransferredStateIsTheRestrictedFineResidual) {
  test::TempDir dir;
  Global g;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(8, 8, 4), ALL_FARFIELD), 2, test::RunSettings{});
  Region& reg = regionOf(g, 1);
  setWavyFineState(g);

  levelResidual(g);
  injection(g);
  restrictResiduals(g);

  // One multistage step on level 2 forms its forcing term from the state
  // the transfer left there; the residual of that state plus the forcing
  // term is then the restricted fine residual.
  setCurrentLevel(g, 2);
  Level& coarse = levelOf(reg, 2);
  const RealArray cv = coarse.cv, dv = coarse.dv;
  int form = 1, add = 1;
  hybridMultistage(g, form, add);
  EXPECT_EQ(form, 0);
  coarse.cv = cv;
  coarse.dv = dv;
  levelResidual(g);

  double scale = 0.0;
  for (double v : coarse.rhsRestricted.storage()) scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 0.0);
  for (long long n = coarse.rhs.lo2(); n <= coarse.rhs.hi2(); ++n)
    for (int m = 1; m <= 5; ++m) ASSERT_NEAR(coarse.rhs(m, n), coarse.rhsRestricted(m, n), 1e-10 * scale) << n;
}

// The residual a coarse level hands on is the residual its multistage step
// is driven by. With nothing restricted onto the level, the forcing term of
// the step's first stage is minus that stage's residual; the step, at CFL 0,
// leaves the state as it is, and the level's residual of that state plus the
// forcing term is then zero bit for bit, in every scheme.
struct CoarseScheme {
  const char* name;
  int discr;
  bool precond, laminar;
};
class CoarseResidual : public ::testing::TestWithParam<CoarseScheme> {};

TEST_P(CoarseResidual, IsTheStageResidualBitForBit) {
  const CoarseScheme& p = GetParam();
  test::TempDir dir;
  Global g;
  test::RunSettings s;
  s.discr = p.discr;
  startCase(g, dir.path, test::singleRegion(test::boxBlock(8, 8, 4), ALL_FARFIELD), 2, s, [&](std::string& rin) {
    if (p.precond) test::addInputKey(rin, "# TIMESTEP", "PRECONDON", "1");
    if (p.laminar) {
      test::setInputKey(rin, "MODEL", "1");
      test::addInputKey(rin, "# REFERENCE", "VISCLAM", "1.8e-5");
      rin += test::inputText("", {{"# VISCMODEL", {{"MODEL", "1"}}}});
    }
  });
  Region& reg = regionOf(g, 1);
  ASSERT_EQ(reg.flowModel, p.laminar ? 1 : 0);
  ASSERT_EQ(g.precondOn, p.precond ? 1 : 0);
  setWavyFineState(g);
  injection(g);

  setCurrentLevel(g, 2);
  Level& coarse = levelOf(reg, 2);
  coarse.rhsRestricted.fill(0.0);
  reg.cfl = 0.0;
  const RealArray cv = coarse.cv;
  int form = 1, add = 1;
  hybridMultistage(g, form, add);
  ASSERT_EQ(coarse.cv.storage(), cv.storage());
  levelResidual(g);

  double scale = 0.0;
  for (double v : coarse.forcing.storage()) scale = std::max(scale, std::abs(v));
  ASSERT_GT(scale, 1e-6);
  for (long long n = coarse.rhs.lo2(); n <= coarse.rhs.hi2(); ++n)
    for (int m = 1; m <= 5; ++m) ASSERT_EQ(coarse.rhs(m, n), 0.0) << "cell " << n << " component " << m;
}

INSTANTIATE_TEST_SUITE_P(Schemes, CoarseResidual,
                         ::testing::Values(CoarseScheme{"central", 0, false, false},
                                           CoarseScheme{"upwind", 1, false, false},
                                           CoarseScheme{"centralPreconditioned", 0, true, false},
                                           CoarseScheme{"upwindPreconditioned", 1, true, false},
                                           CoarseScheme{"centralLaminar", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// W-cycles over three levels of a channel between slip walls, with farfield
// at both ends, from a wavy state. The values that no step forms are
// poisoned after every step of the cycles: the dependent variables of the
// deeper dummy layers behind the slip walls and of the edge and corner cells
// of the start level, and the dissipation of every dummy cell. The states of
// all levels come out bit for bit as without the poison, in both schemes.
// After each prolongation onto a coarse level, whose dummy cells keep their
// transferred state, every cell's dependent variables are those of its state.
struct CycleScheme {
  const char* name;
  int discr;
};
class UnreadValues : public ::testing::TestWithParam<CycleScheme> {};

constexpr std::array<int, 6> CHANNEL{80, 80, 60, 60, 60, 60};

// Every value of array a in the cells of box b of level lev set to NaN.
void poisonBox(Region& reg, int lev, RealArray& a, const Box& b) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Strides st = cellStrides(reg, lev);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i)
        for (long long m = a.lo1(); m <= a.hi1(); ++m) a(m, linearIndex(i, j, k, st)) = nan;
}

// NaN in every dummy cell of a on level lev: the slabs across i, j and k.
void poisonDummySlabs(Region& reg, int lev, RealArray& a) {
  const Box all = cellRangeWithDummies(reg, lev), in = cellRange(reg, lev);
  for (const Box& b : {Box{all.ibeg, in.ibeg - 1, all.jbeg, all.jend, all.kbeg, all.kend},
                       Box{in.iend + 1, all.iend, all.jbeg, all.jend, all.kbeg, all.kend},
                       Box{in.ibeg, in.iend, all.jbeg, in.jbeg - 1, all.kbeg, all.kend},
                       Box{in.ibeg, in.iend, in.jend + 1, all.jend, all.kbeg, all.kend},
                       Box{in.ibeg, in.iend, in.jbeg, in.jend, all.kbeg, in.kbeg - 1},
                       Box{in.ibeg, in.iend, in.jbeg, in.jend, in.kend + 1, all.kend}})
    poisonBox(reg, lev, a, b);
}

bool poisonOn = false;

void poisonUnread(Global& g) {
  if (!poisonOn) return;
  Region& reg = regionOf(g, 1);
  Level& start = levelOf(reg, 1);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    const Patch& p = patchOf(start, ip);
    if (p.bcType == BC_SLIPW)
      poisonBox(reg, 1, start.dv, layersBehind(patchCellRange(reg, p, 1), faceStep(p), 2, reg.dumcells));
  }
  edges::forEachEdgeCornerBox(reg, 1, [&](const Box& b) { poisonBox(reg, 1, start.dv, b); });
  for (int lev = 1; lev <= g.nLevels; ++lev) poisonDummySlabs(reg, lev, levelOf(reg, lev).diss);
}

// The solver's steps, each followed by the poison; the prolongation also
// checks the dependent variables of the coarse level it reached.
CycleSteps inner;
const CycleSteps poisonedSteps{[](Global& g, int& form, int& add) {
                                 inner.smooth(g, form, add);
                                 poisonUnread(g);
                               },
                               [](Global& g) { inner.turbulence(g); },
                               [](Global& g) {
                                 inner.residual(g);
                                 poisonUnread(g);
                               },
                               [](Global& g) {
                                 inner.transferSolution(g);
                                 poisonUnread(g);
                               },
                               [](Global& g) { inner.restrictResidual(g); },
                               [](Global& g) {
                                 inner.prolongate(g);
                                 poisonUnread(g);
                                 const int lf = g.curLevel - 1;
                                 if (lf <= g.startLevel) return;
                                 Region& reg = regionOf(g, 1);
                                 setCurrentLevel(g, lf);
                                 const RealArray dv = levelOf(reg, lf).dv;
                                 const LevelCells span = levelCellSpan(reg, lf);
                                 dependentVariables(reg, span.first, span.last, 0, 0);
                                 EXPECT_EQ(levelOf(reg, lf).dv.storage(), dv.storage()) << "level " << lf;
                                 setCurrentLevel(g, lf + 1);
                               }};

TEST_P(UnreadValues, PoisonLeavesTheWCycleStatesAsTheyAre) {
  inner = cycleSteps();
  std::array<std::vector<RealArray>, 2> states;
  RealArray before;
  for (const bool poison : {false, true}) {
    test::TempDir dir;
    Global g;
    test::RunSettings s;
    s.discr = GetParam().discr;
    s.cycle = 2;
    startCase(g, dir.path, test::singleRegion(test::boxBlock(16, 8, 8), CHANNEL), 3, s);
    setWavyFineState(g);
    before = levelOf(regionOf(g, 1), 1).cv;
    poisonOn = poison;
    poisonUnread(g);
    for (int it = 0; it < 2; ++it) {
      runMultigridCycle(g, poisonedSteps);
      g.iter += 1;
    }
    poisonOn = false;
    for (int lev = 1; lev <= 3; ++lev) states[poison ? 1 : 0].push_back(levelOf(regionOf(g, 1), lev).cv);
  }
  EXPECT_NE(states[0][0].storage(), before.storage());
  for (int lev = 1; lev <= 3; ++lev) {
    const RealArray& plain = states[0][static_cast<std::size_t>(lev - 1)];
    for (const double v : plain.storage()) ASSERT_TRUE(std::isfinite(v)) << "level " << lev;
    EXPECT_EQ(plain.storage(), states[1][static_cast<std::size_t>(lev - 1)].storage()) << "level " << lev;
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, UnreadValues,
                         ::testing::Values(CycleScheme{"central", 0}, CycleScheme{"upwind", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The upwind residual reads the dissipation of interior cells alone: with
// every dummy cell of diss poisoned before each evaluation (and not cleared),
// the residual of a wavy state has the bits it has from a clean diss, with
// either order and with viscous fluxes.
TEST(UpwindResidual, DissipationOfDummyCellsIsNeverRead) {
  struct Case {
    int order;
    bool laminar;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{2, true}}) {
    test::TempDir dir;
    Global g;
    test::RunSettings s;
    s.discr = 1;
    s.order = c.order;
    startCase(g, dir.path, test::singleRegion(test::boxBlock(8, 8, 4), ALL_FARFIELD), 1, s, [&](std::string& rin) {
      if (!c.laminar) return;
      test::setInputKey(rin, "MODEL", "1");
      test::addInputKey(rin, "# REFERENCE", "VISCLAM", "1.8e-5");
      rin += test::inputText("", {{"# VISCMODEL", {{"MODEL", "1"}}}});
    });
    Region& reg = regionOf(g, 1);
    ASSERT_EQ(reg.discr, SCHEME_UPWIND);
    ASSERT_EQ(reg.flowModel, c.laminar ? 1 : 0);
    setWavyFineState(g);
    Level& l = levelOf(reg, 1);
    std::array<RealArray, 2> rhs;
    for (const bool poison : {false, true}) {
      l.diss.fill(0.0);
      if (poison) poisonDummySlabs(reg, 1, l.diss);
      levelResidual(g);
      rhs[poison ? 1 : 0] = l.rhs;
    }
    double scale = 0.0;
    for (const double v : rhs[0].storage()) scale = std::max(scale, std::abs(v));
    EXPECT_GT(scale, 1e-8) << c.order << " " << c.laminar;
    EXPECT_EQ(rhs[0].storage(), rhs[1].storage()) << c.order << " " << c.laminar;
  }
}

}  // namespace
}  // namespace vorn
