// Completion of the turbulence dummy cells: blocks cut into connected regions
// (one and two processors) give the uncut block's values at block edges and
// corners and its gradients behind the cuts; the edge means and the strips
// along wall-type patches; the reflected gradients at symmetry planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CaseBuilder.h"
#include "ModError.h"
#include "Routines.h"
#include "TestUtil.h"
#include "Turbulence.h"

namespace vorn {
namespace {

using test::CutBlock;
using test::DummyNodes;
using test::FlowCase;
using test::Ijk;
using test::NodeMap;
using test::Stop;
using test::Vec3;
using test::addFacePatches;
using test::affineGrid;
using test::allocateExchangeBuffers;
using test::allocateFlow;
using test::allocateGeometry;
using test::allocateTurbulence;
using test::boxGrid;
using test::cellIndex;
using test::cutAlongI;
using test::cutAlongKTurned;
using test::cutIntoFour;
using test::flowRegion;
using test::forEachCell;
using test::isInterior;
using test::makeGlobal;
using test::makePatch;
using test::setBcValues;
using test::stopOf;
using test::transferExchangeBuffers;

const double kPi = std::acos(-1.0);
constexpr double kMu = 1.8e-5, kRho = 1.2;  // laminar viscosity and density of allocateTurbulence

// Effective viscosity mu + mu_t of the Spalart-Allmaras model at nu~.
double effectiveViscosity(double nu) {
  const double chi3 = std::pow(nu * kRho / kMu, 3);
  return kMu + chi3 / (chi3 + std::pow(7.1, 3)) * kRho * nu;
}

// ---- Blocks cut into regions -------------------------------------------------

// Working variable and gradient components of the uncut block at block cell
// x of level lev.
double nuField(const Ijk& x, int lev) { return 1e-4 * (1.0 + 0.1 * x[0] + 0.03 * x[1] + 0.007 * x[2] + 0.5 * lev); }
double gradField(int comp, const Ijk& x) { return 10.0 * comp + x[0] + 0.1 * x[1] + 0.01 * x[2]; }
constexpr double kOldValue = 3e-3;  // every dummy cell before the completion

// The regions of a cut block on two levels, meeting only through their
// connection patches of type bcType (rotation angle `angle`), interiors from
// the uncut fields, and their edge and corner source lists.
Global buildCut(CutBlock cb, int bcType, double angle) {
  cb.connectType = bcType;
  cb.outerType = 0;
  Global g = cutBlockCase(cb);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    allocateGeometry(reg);
    allocateFlow(reg);
    allocateTurbulence(reg);
    for (int lv = 1; lv <= cb.nLevels; ++lv) {
      Level& l = levelOf(reg, lv);
      forEachCell(reg, lv, [&](int i, int j, int k, int n) {
        const bool in = isInterior(l, i, j, k);
        const Ijk x = cb.toBlock(r, lv, {i, j, k});
        l.turbVar(1, n) = in ? nuField(x, lv) : kOldValue;
        for (int c = 1; c <= 3; ++c) l.turbGrad(c, n) = in ? gradField(c, x) : -1.0;
      });
      for (Patch& p : l.patch) p.angle = angle;
    }
  }
  findSourceRegions(g);
  return g;
}

// The gradient the dummy cell at block cell x must hold: the uncut one,
// rotated about x by the connection's angle (R g, R = [[1,0,0],[0,c,s],[0,-s,c]]).
std::array<double, 3> expectedGradient(const Ijk& x, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double gy = gradField(2, x), gz = gradField(3, x);
  return {gradField(1, x), c * gy + s * gz, c * gz - s * gy};
}

// Compares the dummy cells inside the uncut block with the uncut fields:
// every edge and corner cell's working variable and effective viscosity;
// behind the cuts the gradients and, with remoteFaces, the values of the
// face dummy cells whose partner region lies on another processor. Returns
// the numbers of face and of edge or corner cells compared.
std::pair<int, int> compareDummies(const Global& g, const CutBlock& cb, int lev, double angle, bool remoteFaces) {
  int faces = 0, edges = 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    const Level& l = levelOf(reg, lev);
    forEachCell(reg, lev, [&](int i, int j, int k, int n) {
      const int outside = (i < 1 || i > l.icells) + (j < 1 || j > l.jcells) + (k < 1 || k > l.kcells);
      const Ijk x = cb.toBlock(r, lev, {i, j, k});
      if (outside == 0 || !cb.inside(lev, x)) return;
      const std::string where = "region " + std::to_string(r) + " cell " + std::to_string(i) + "," + std::to_string(j) +
                                "," + std::to_string(k);
      const bool remote = regionOf(g, cb.owner(lev, x)).proc != reg.proc;
      if (outside > 1 || (remoteFaces && remote)) {
        EXPECT_NEAR(l.turbVar(1, n), nuField(x, lev), 1e-15) << where;
        EXPECT_NEAR(l.tv(3, n), effectiveViscosity(nuField(x, lev)), 1e-15) << where;
      }
      if (outside == 1) {
        ++faces;
        const auto e = expectedGradient(x, angle);
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(l.turbGrad(c, n), e[c - 1], 1e-12) << where << " gradient " << c;
      } else {
        ++edges;
      }
    });
  }
  return {faces, edges};
}

CutBlock withOneDummyLayer(CutBlock cb) {
  cb.dumcells = 1;
  return cb;
}

struct CutCase {
  const char* name;
  CutBlock block;
  int bcType;
  double angle;
  int remoteRegion;  // the region put on processor 1 in the two-processor run
};

class TurbCutBlockTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(TurbCutBlockTest, OneProcessorCopiesEdgeCellsAndGradients) {
  const CutCase& c = GetParam();
  Global g = buildCut(c.block, c.bcType, c.angle);
  for (int lev = 1; lev <= 2; ++lev) {
    for (Region& reg : g.regions) reg.curLevel = lev;
    for (int r = 1; r <= g.nRegions; ++r) turbCompleteDummyCells(g, r);
    for (int r = 1; r <= g.nRegions; ++r) exchangeGradients(g, r, kTurbulenceVariables);
    const auto [faces, edges] = compareDummies(g, c.block, lev, c.angle, false);
    EXPECT_GT(faces, 0);
    if (c.block.pieces.size() > 2) {
      EXPECT_GT(edges, 0);
    }
  }
}

TEST_P(TurbCutBlockTest, TwoProcessorsExchangeThroughBuffers) {
  const CutCase& c = GetParam();
  Global g = buildCut(c.block, c.bcType, c.angle);
  g.nProcs = 2;
  regionOf(g, c.remoteRegion).proc = 1;
  allocateExchangeBuffers(g);
  auto eachRegion = [&](const std::function<void(int)>& step) {
    for (int r = 1; r <= g.nRegions; ++r) {
      g.myProc = regionOf(g, r).proc;
      step(r);
    }
  };
  for (int lev = 1; lev <= 2; ++lev) {
    for (Region& reg : g.regions) reg.curLevel = lev;
    eachRegion([&](int r) { sendDummyCells(g, r, kTurbulenceVariables); });
    transferExchangeBuffers(g, lev);
    eachRegion([&](int r) { turbCompleteDummyCells(g, r); });
    eachRegion([&](int r) { sendGradients(g, r, kTurbulenceVariables); });
    transferExchangeBuffers(g, lev);
    eachRegion([&](int r) {
      exchangeGradients(g, r, kTurbulenceVariables);
      receiveGradients(g, r, kTurbulenceVariables);
    });
    const auto [faces, edges] = compareDummies(g, c.block, lev, c.angle, true);
    EXPECT_GT(faces, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, TurbCutBlockTest,
    ::testing::Values(CutCase{"AlongI", cutAlongI(2), BC_CONNECT, 0.0, 2},
                      CutCase{"AlongIPeriodicType", cutAlongI(2), BC_PERIODIC, 0.0, 1},
                      CutCase{"TurnedUnalignedBackward", cutAlongKTurned(2), BC_CONNECT, 0.0, 2},
                      CutCase{"FourRegionsOneTurned", cutIntoFour(2, true), BC_CONNECT, 0.0, 4},
                      CutCase{"RotationalQuarterTurn", cutAlongKTurned(2), BC_ROTPERIODIC, kPi / 2.0, 1},
                      CutCase{"OneDummyLayer", withOneDummyLayer(cutAlongKTurned(2)), BC_CONNECT, 0.0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurbExchange, ChangesNothingWithOneProcessor) {
  Global g = buildCut(cutIntoFour(1, false), BC_CONNECT, 0.0);
  const Global before = g;
  for (int r = 1; r <= g.nRegions; ++r) {
    sendDummyCells(g, r, kTurbulenceVariables);
    sendGradients(g, r, kTurbulenceVariables);
    receiveGradients(g, r, kTurbulenceVariables);
    receiveEdgeCornerCells(g, r, EdgeDeps::Refresh, kTurbulenceVariables);
    transferBuffers(g, r, 0, 1, kTurbulenceVariables);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    const Level& a = levelOf(regionOf(g, r), 1);
    const Level& b = levelOf(regionOf(before, r), 1);
    EXPECT_EQ(a.turbVar.storage(), b.turbVar.storage());
    EXPECT_EQ(a.turbGrad.storage(), b.turbGrad.storage());
    EXPECT_EQ(a.tv.storage(), b.tv.storage());
  }
}

// ---- Edge means and patch-edge strips -------------------------------------------

constexpr int NI = 4, NJ = 3, NK = 5;

// A Navier-Stokes region of NI x NJ x NK unit cells on two levels with the
// turbulence arrays, patches of the given types on faces 1..6, and a working
// variable that differs from cell to cell (not linear along i and j, so that
// an extrapolation differs from the old value and goes below zero in some
// cells).
Global turbulentBox(const std::array<int, 6>& types) {
  Region reg = flowRegion(NI * 2, NJ * 2, NK * 2, boxGrid(0.5, 0.5, 0.5),
                          FlowCase{.nLevels = 2, .bcType = 0, .dummies = DummyNodes::Copies});
  allocateTurbulence(reg);
  addFacePatches(reg, types);
  for (int lev = 1; lev <= 2; ++lev) {
    Level& l = levelOf(reg, lev);
    forEachCell(reg, lev, [&](int i, int j, int k, int n) {
      l.turbVar(1, n) = 1e-4 * (1.0 + 0.2 * i + 0.1 * k + j * j + 0.05 * i * i) + 1e-6 * lev;
      l.tv(3, n) = 1e-5 * (3.0 + i + 0.5 * j + 0.25 * k);
      l.tv(4, n) = 1e-2 * (2.0 + k + 0.5 * j + 0.25 * i);
    });
  }
  Global g = makeGlobal({std::move(reg)}, 2);
  return g;
}

double& nuAt(Global& g, int lev, int i, int j, int k) {
  Region& reg = regionOf(g, 1);
  return levelOf(reg, lev).turbVar(1, cellIndex(reg, lev, i, j, k));
}

TEST(TurbEdgeCells, MeanOfTheNeighboursThenNoSlipStripMirrors) {
  Global g = turbulentBox({BC_FARF, BC_FARF, BC_FARF, BC_FARF, BC_FARF, BC_FARF});
  nuAt(g, 1, 2, 1, 0) = 1.0;
  nuAt(g, 1, 2, 0, 1) = 3.0;
  turbCompleteDummyCells(g, 1);
  EXPECT_DOUBLE_EQ(nuAt(g, 1, 2, 0, 0), 2.0);
  EXPECT_DOUBLE_EQ(nuAt(g, 1, 0, 0, 0), 0.5 * (nuAt(g, 1, 1, 0, 0) + nuAt(g, 1, 0, 1, 0)));  // corner 1
  const Region& reg = regionOf(g, 1);
  EXPECT_NEAR(levelOf(reg, 1).tv(3, cellIndex(reg, 1, 2, 0, 0)), effectiveViscosity(2.0), 1e-12);

  // A no-slip wall on j-min reaching the k-min edge: its strip overrides the mean.
  Global w = turbulentBox({BC_FARF, BC_FARF, BC_NOSLIP, BC_FARF, BC_FARF, BC_FARF});
  nuAt(w, 1, 2, 1, 0) = 1.0;
  nuAt(w, 1, 2, 0, 1) = 3.0;
  turbCompleteDummyCells(w, 1);
  EXPECT_DOUBLE_EQ(nuAt(w, 1, 2, 0, 0), -1.0);
}

// On a level coarser than the finest in use neither the means nor the strips
// of slip walls and injection patches run; those of no-slip walls and
// symmetry planes do.
TEST(TurbEdgeCells, CoarseLevelKeepsOnlyNoSlipAndSymmetryStrips) {
  Global g = turbulentBox({BC_SLIPW, BC_INJECT, BC_NOSLIP, BC_SYMMETRY, BC_FARF, BC_FARF});
  for (Level& l : regionOf(g, 1).level)
    for (Patch& p : l.patch)
      if (p.bcType == BC_INJECT) setBcValues(p, {5.0, 0.0, 0.0, 0.0, 0.0});
  const Global before = g;
  auto changed = [&](int lev, int i, int j, int k) {
    const Region& old = regionOf(before, 1);
    return nuAt(g, lev, i, j, k) != levelOf(old, lev).turbVar(1, cellIndex(old, lev, i, j, k));
  };
  struct Probe {
    const char* what;
    int i, j, k;
    bool onCoarse;
  };
  // Edge cells behind each wall-type patch where no other strip reaches.
  auto probes = [&](int lev) {
    const Level& l = levelOf(regionOf(g, 1), lev);
    const int ni = l.icells, nj = l.jcells, nk = l.kcells;
    return std::vector<Probe>{{"slip wall / k-min edge", 0, 2, 0, false},
                              {"injection / k-max edge", ni + 1, 2, nk + 1, false},
                              {"no-slip / k-min edge", 2, 0, 0, true},
                              {"symmetry / k-max edge", 2, nj + 1, nk + 2, true}};
  };
  regionOf(g, 1).curLevel = 2;
  turbCompleteDummyCells(g, 1);
  for (const Probe& p : probes(2)) EXPECT_EQ(changed(2, p.i, p.j, p.k), p.onCoarse) << p.what;
  regionOf(g, 1).curLevel = 1;
  turbCompleteDummyCells(g, 1);
  for (const Probe& p : probes(1)) EXPECT_TRUE(changed(1, p.i, p.j, p.k)) << p.what << " on the finest level";
}

// ---- Strip rules by patch type ----------------------------------------------------

// A patch on face 3 (j-min; first in-face direction k, second i) of the
// coarse level of turbulentBox; the strips are boxes in (k, i).
struct StripBox {
  int k1, k2, i1, i2;
};

struct StripCase {
  const char* name;
  int bcType;
  int p1, q1, p2, q2;  // the patch's k and i ranges
  std::vector<StripBox> strips;
  // Injection: wall temperature of the patch face at 0-based offsets (a, b).
  std::function<double(int a, int b)> wallTemp;
};

const std::vector<StripBox> kWholeFace = {
    {-1, 0, -1, NI + 2}, {NK + 1, NK + 2, -1, NI + 2}, {1, NK, -1, 0}, {1, NK, NI + 1, NI + 2}};

class TurbStripTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(TurbStripTest, TargetsFollowTheRuleAndNothingElseChanges) {
  const StripCase& c = GetParam();
  Global g = turbulentBox({BC_FARF, BC_FARF, BC_FARF, BC_FARF, BC_FARF, BC_FARF});
  Region& reg = regionOf(g, 1);
  reg.curLevel = 2;
  Level& l = levelOf(reg, 2);
  Patch p = makePatch(c.bcType, 3, c.p1, c.q1, c.p2, c.q2);
  const int n1 = c.q1 - c.p1 + 1, n2 = c.q2 - c.p2 + 1;
  if (c.wallTemp) {
    // Per-face values in the order of a distribution file: face (a, b) is
    // the (a + b n1)-th, stored from column -n1 on.
    p.distrib = 1;
    p.nBcVar = 5;
    p.bcValues.allocate(1, 5, -n1, n1 * (n2 - 1) - 1);
    for (int b = 0; b < n2; ++b)
      for (int a = 0; a < n1; ++a) p.bcValues(2, a + b * n1 - n1) = c.wallTemp(a, b);
  }
  const Level before = l;
  turbBcPatchEdges(reg, p, c.bcType);

  auto at = [&](const Level& lv, int row, int i, int j, int k) {
    return row == 0 ? lv.turbVar(1, cellIndex(reg, 2, i, j, k)) : lv.tv(row, cellIndex(reg, 2, i, j, k));
  };
  auto stripOf = [&](int i, int k) {
    for (const StripBox& b : c.strips)
      if (k >= b.k1 && k <= b.k2 && i >= b.i1 && i <= b.i2) return true;
    return false;
  };
  // The expected working variable and effective transport coefficients of
  // the target in layer `layer` behind strip cell X = (i, 1, k), given the
  // expected values of layer 1 behind it; nullopt where the target keeps its
  // values.
  using Values = std::array<double, 3>;
  auto sa = [](double nu) {
    const double muT = effectiveViscosity(nu) - kMu;
    return Values{nu, kMu + muT, 0.025 + 1004.5 * muT / 0.9};
  };
  auto rule = [&](int i, int k, int layer, const Values& first) -> std::optional<Values> {
    auto q = [&](int j) { return at(before, 0, i, j, k); };
    auto noslip = [&]() {
      if (layer > 1) return Values{-q(layer), first[1], first[2]};
      return Values{-q(1), 2.0 * kMu - at(before, 3, i, 1, k), 2.0 * 0.025 - at(before, 4, i, 1, k)};
    };
    switch (c.bcType) {
      case BC_SLIPW:
        return sa(std::max(0.0, layer == 1 ? 2.0 * q(1) - q(2) : 2.0 * first[0] - q(1)));
      case BC_SYMMETRY:
        return sa(q(layer));
      case BC_NOSLIP:
        return noslip();
      default: {  // injection: the face nearest to X
        const int a = std::clamp(k, c.p1, c.q1) - c.p1, b = std::clamp(i, c.p2, c.q2) - c.p2;
        if (c.wallTemp(a, b) > 0.0) return std::nullopt;
        return noslip();
      }
    }
  };

  int targets = 0;
  forEachCell(reg, 2, [&](int i, int j, int k, int) {
    std::optional<Values> e;
    if (j <= 0 && stripOf(i, k)) {
      ++targets;
      const std::optional<Values> first = rule(i, k, 1, {});
      e = j == 0 ? first : rule(i, k, 2, first.value_or(Values{}));
    }
    for (int row : {0, 3, 4}) {
      const double expected = e ? (*e)[row == 0 ? 0 : row - 2] : at(before, row, i, j, k);
      EXPECT_NEAR(at(l, row, i, j, k), expected, 1e-12 * std::abs(expected))
          << (e ? "target " : "other ") << i << "," << j << "," << k << " row " << row;
    }
  });
  int expectedTargets = 0;
  for (const StripBox& b : c.strips) expectedTargets += 2 * (b.k2 - b.k1 + 1) * (b.i2 - b.i1 + 1);
  EXPECT_EQ(targets, expectedTargets);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TurbStripTest,
    ::testing::Values(
        StripCase{"SlipWallExtrapolatesCutAtZero", BC_SLIPW, 1, NK, 1, NI, kWholeFace, nullptr},
        StripCase{"NoSlipMirrorsNegated", BC_NOSLIP, 1, NK, 1, NI, kWholeFace, nullptr},
        StripCase{"SymmetryMirrors", BC_SYMMETRY, 1, NK, 1, NI, kWholeFace, nullptr},
        StripCase{"ColdInjectionAsNoSlip", BC_INJECT, 1, NK, 1, NI, kWholeFace, [](int, int) { return 0.0; }},
        StripCase{"HotInjectionKeepsTargets", BC_INJECT, 1, NK, 1, NI, kWholeFace, [](int, int) { return 300.0; }},
        // k 2..5 reaches the k-max edge, i 1..3 the i-min edge only.
        StripCase{"InjectionByNearestFace",
                  BC_INJECT,
                  2,
                  NK,
                  1,
                  3,
                  {{NK + 1, NK + 2, -1, 3}, {2, NK, -1, 0}},
                  [](int a, int b) { return (a + 2 * b) % 3 == 0 ? -10.0 : 250.0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Gradients at symmetry planes ---------------------------------------------------

struct SymmetryCase {
  const char* name;
  NodeMap grid;
  int reflected;  // the derivative reversed behind face 3
};

class TurbSymmetryGradTest : public ::testing::TestWithParam<SymmetryCase> {};

TEST_P(TurbSymmetryGradTest, ReversesTheDominantDerivativeOnly) {
  const SymmetryCase& c = GetParam();
  Region reg = flowRegion(3, 3, 3, c.grid, FlowCase{.bcType = 0});
  allocateTurbulence(reg);
  addFacePatches(reg, {BC_SLIPW, BC_SLIPW, BC_SYMMETRY, BC_SLIPW, BC_SLIPW, BC_SLIPW});
  Level& l = levelOf(reg, 1);
  forEachCell(reg, 1, [&](int i, int j, int k, int n) {
    for (int d = 1; d <= 3; ++d) l.turbGrad(d, n) = d + 0.1 * i + 0.01 * j + 0.001 * k;
  });
  Global g = makeGlobal({std::move(reg)});
  exchangeGradients(g, 1, kTurbulenceVariables);
  const Region& r = regionOf(g, 1);
  const Level& lv = levelOf(r, 1);
  for (int layer = 1; layer <= 2; ++layer)
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 3; ++i)
        for (int d = 1; d <= 3; ++d) {
          const double got = lv.turbGrad(d, cellIndex(r, 1, i, 1 - layer, k));
          const double expected = d == c.reflected ? -lv.turbGrad(d, cellIndex(r, 1, i, layer, k))
                                                   : lv.turbGrad(d, cellIndex(r, 1, i, 1, k));
          EXPECT_EQ(got, expected) << i << "," << 1 - layer << "," << k << " derivative " << d;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Planes, TurbSymmetryGradTest,
    ::testing::Values(SymmetryCase{"PlaneYZeroReversesDdy", boxGrid(1, 1, 1), 2},
                      // Face vector of face 3 along (1, 1, 0): the tie selects z.
                      SymmetryCase{"TieOfXAndYReversesDdz",
                                   affineGrid({Vec3{1.0, 1.0, 0.0}, Vec3{-1.0, 1.0, 0.0}, Vec3{0.0, 0.0, 1.0}}), 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Errors -------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  int code;
  std::function<void(Global&)> call;
};

class TurbExchangeErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TurbExchangeErrorTest, StopsWithCodeAndMessage) {
  const ErrorCase& c = GetParam();
  Global g = buildCut(cutIntoFour(1, false), BC_CONNECT, 0.0);
  const char* text = c.code == ERR_SOURCE_REGION_INACTIVE  ? "source region is inactive."
                     : c.code == ERR_TURB_EQUATIONS_DIFFER ? "regions have different number of turbulence equations."
                                                           : "boundary condition not implemented.";
  EXPECT_EQ(stopOf([&] { c.call(g); }), (Stop{c.code, text}));
}

void remote2(Global& g) {
  regionOf(g, 2).proc = 1;
  g.nProcs = 2;
  allocateExchangeBuffers(g);
}

// The errors of the turbulence model's own: partners with another number of
// equations. The errors of connections and exchange that the flow shares are
// tested with both variable sets in ConnectionTest.
INSTANTIATE_TEST_SUITE_P(Errors, TurbExchangeErrorTest,
                         ::testing::Values(ErrorCase{"EdgeSourceWithOtherEquationCount", ERR_TURB_EQUATIONS_DIFFER,
                                                     [](Global& g) {
                                                       levelOf(regionOf(g, 4), 1).nTurbEq = 2;
                                                       copyEdgeCornerCells(g, 1, EdgeDeps::Refresh,
                                                                           kTurbulenceVariables);
                                                     }},
                                           ErrorCase{"ConnectionWithOtherEquationCount", ERR_TURB_EQUATIONS_DIFFER,
                                                     [](Global& g) {
                                                       levelOf(regionOf(g, 2), 1).nTurbEq = 2;
                                                       turbBoundaryConditions(g, 1);
                                                     }},
                                           ErrorCase{"SendCellsOtherEquationCount", ERR_TURB_EQUATIONS_DIFFER,
                                                     [](Global& g) {
                                                       remote2(g);
                                                       levelOf(regionOf(g, 2), 1).nTurbEq = 2;
                                                       sendDummyCells(g, 1, kTurbulenceVariables);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
