// Farfield, inflow and outflow patches.
#include <gtest/gtest.h>

#include <cmath>

#include "Boundary.h"
#include "CaseBuilder.h"

namespace vorn {
namespace {

using test::Gas;
using test::Vec3;
using test::addPatch;
using test::boxGrid;
using test::conservative;
using test::flowRegion;
using test::kBare;
using test::makeGlobal;
using test::makePatch;
using test::mappedGrid;
using test::setBcValues;
using test::setUniform;
using test::updateDependent;

// Checks the states that the boundary routines write into the dummy cells against states computed
// here from closed formulas or taken from the interior. Most tests build a small region, fill it
// through setUniform, add patches, run boundaryConditions or bcFarfield and compare the dummies;
// others call the pointwise state functions directly to vary one input finely. The interior and
// its dependent variables have to be set before the boundary call. The tests share kAir, so
// expected values and routine inputs rest on the same gas constants.
const Gas kAir;

// A grid turned out of the coordinate axes, so that no face normal is one.
Vec3 turnedTwice(double x, double y, double z) {
  // Rotates by 0.5 rad about z, then by 0.3 rad about x. Lengths are kept, so the image of a unit
  // axis is a unit face normal, which the supersonic farfield test relies on.
  const double a = 0.5, b = 0.3;
  const double x1 = std::cos(a) * x - std::sin(a) * y, y1 = std::sin(a) * x + std::cos(a) * y;
  return {x1, std::cos(b) * y1 - std::sin(b) * z, std::sin(b) * y1 + std::cos(b) * z};
}

// One region of 4 x 3 x 5 cells on the turned grid, a full-face patch of the
// given type on each of the six faces.
Global sixPatchRegion(int bcType, const std::vector<double>& values, int sw = 0) {
  Global g = makeGlobal({flowRegion(4, 3, 5, mappedGrid(turnedTwice), kBare)});
  Region& reg = regionOf(g, 1);
  const int n[3] = {4, 3, 5};
  for (int face = 1; face <= 6; ++face) {
    // The in-face directions cycle with the normal: j, k on faces 1 and 2, k, i on faces 3 and 4,
    // i, j on faces 5 and 6. For 4 x 3 x 5 cells that gives 3 x 5, 5 x 4 and 4 x 3 patches;
    // swapped extents would reach outside the region or leave part of a face uncovered.
    const int e1 = face <= 2 ? n[1] : (face <= 4 ? n[2] : n[0]);
    const int e2 = face <= 2 ? n[2] : (face <= 4 ? n[0] : n[1]);
    Patch p = makePatch(bcType, face, 1, e1, 1, e2);
    setBcValues(p, values, sw);
    addPatch(reg, 1, p);
  }
  return g;
}

void expectRelative(double a, double e, double tol, const char* what) {
  // The tolerance scales with the expected value, so an expected zero demands exact equality.
  // Components that should vanish within rounding need EXPECT_NEAR instead.
  EXPECT_LE(std::abs(a - e), tol * std::abs(e)) << what << ": " << a << " vs " << e;
}

// Calls f(patch, layer, dummy cell, boundary cell) for every dummy cell behind
// the region's patches.
template <typename F>
void forEachDummy(Region& reg, F&& f) {
  const Strides st = cellStrides(reg, 1);
  for (Patch& p : levelOf(reg, 1).patch) {
    const Box b = patchCellRange(reg, p, 1);
    const Step s = faceStep(p);
    // The face step points into the region, so subtracting it layer times walks outward: layer 1
    // touches the boundary cell. The tangential range stays that of the patch, so dummies behind
    // edges and corners are not visited.
    for (int layer = 1; layer <= reg.dumcells; ++layer)
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i)
            f(p, layer, linearIndex(i - layer * s.di, j - layer * s.dj, k - layer * s.dk, st),
              linearIndex(i, j, k, st));
  }
}

// Builds the expected farfield state from the same five values the patch receives. The density
// comes from the gas law and the speed from Mach number times sound speed; alpha turns the
// velocity within the x-y plane and beta lifts it towards z, so both zero gives flow along +x.
std::array<double, 5> freeStream(double mach, double alpha, double beta, double p, double t) {
  const double rho = p / (kAir.r() * t);
  const double q = mach * std::sqrt(kAir.gamma * kAir.r() * t);
  return conservative(rho, q * std::cos(alpha) * std::cos(beta), q * std::sin(alpha) * std::cos(beta),
                      q * std::sin(beta), p);
}

struct FarfieldCase {
  const char* name;
  double mach;
  int precond;
};

// Runs the same check at Mach numbers below, at and above one, with preconditioning off and on, so
// that a uniform free stream must survive whichever branch is taken.
class FarfieldTest : public ::testing::TestWithParam<FarfieldCase> {};

TEST_P(FarfieldTest, InteriorAtFreeStreamKeepsTheFreeStreamInBothLayers) {
  const FarfieldCase& c = GetParam();
  const double alpha = 0.3, beta = 0.2, p = 9e4, t = 280.0;
  Global g = sixPatchRegion(BC_FARF, {c.mach, alpha, beta, p, t});
  g.precondOn = c.precond;
  g.precondCoef = 1.0;
  g.mInfty = c.mach;
  Region& reg = regionOf(g, 1);
  const auto fs = freeStream(c.mach, alpha, beta, p, t);
  // Fills the dummies too with a state far from the free stream, so a dummy that the routine fails
  // to write cannot pass by accident. The loop below then puts the free stream into the interior
  // cells alone.
  setUniform(reg, 1, conservative(0.3, 1.0, 2.0, 3.0, 2e4));
  Level& l = levelOf(reg, 1);
  for (int k = 1; k <= 5; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 4; ++i)
        for (int m = 0; m < 5; ++m)
          l.cv(m + 1, linearIndex(i, j, k, cellStrides(reg, 1))) = fs[static_cast<std::size_t>(m)];
  // The loop changed the conservative variables directly, so the dependent ones still belong to
  // the old filling until this call; the boundary call must not see the two out of step.
  updateDependent(reg, 1);

  boundaryConditions(g, 1);
  int n = 0;
  forEachDummy(reg, [&](Patch&, int, int d, int) {
    ++n;
    for (int m = 0; m < 5; ++m) expectRelative(l.cv(m + 1, d), fs[static_cast<std::size_t>(m)], 1e-14, "cv");
  });
  // Guards against a loop that visits too few cells: two layers on two opposite faces for patches
  // of 12, 20 and 15 cells make 188 dummies.
  EXPECT_EQ(n, 2 * 2 * (12 + 20 + 15));
}

INSTANTIATE_TEST_SUITE_P(States, FarfieldTest,
                         ::testing::Values(FarfieldCase{"Subsonic", 0.5, 0}, FarfieldCase{"Supersonic", 2.0, 0},
                                           FarfieldCase{"Sonic", 1.0, 0}, FarfieldCase{"SubsonicPrecond", 0.5, 1},
                                           FarfieldCase{"SupersonicPrecond", 2.0, 1},
                                           FarfieldCase{"SonicPrecond", 1.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Farfield, SupersonicFacesTakeTheFreeStreamWhereTheFlowEnters) {
  const double mach = 2.0, alpha = 0.3, beta = 0.2, p = 9e4, t = 280.0;
  Global g = sixPatchRegion(BC_FARF, {mach, alpha, beta, p, t});
  Region& reg = regionOf(g, 1);
  // The interior moves at about 260 against a sound speed of about 332, so it is subsonic while
  // the free stream has Mach 2. Expecting an unmodified free stream or interior state therefore
  // requires the supersonic branch to follow the free-stream Mach number.
  const auto qb = conservative(1.4, 250.0, 60.0, -40.0, 1.1e5);
  setUniform(reg, 1, qb);
  boundaryConditions(g, 1);
  const auto fs = freeStream(mach, alpha, beta, p, t);
  // Outward normal of each face of the turnedTwice grid.
  auto normal = [](int face) {
    const Vec3 o = turnedTwice(0, 0, 0);
    Vec3 a = face <= 2 ? turnedTwice(1, 0, 0) : (face <= 4 ? turnedTwice(0, 1, 0) : turnedTwice(0, 0, 1));
    // Odd faces lie at the low end of their direction, so their outward normal is the reversed
    // axis.
    const double s = face % 2 == 1 ? -1.0 : 1.0;
    for (int c = 0; c < 3; ++c)
      a[static_cast<std::size_t>(c)] = s * (a[static_cast<std::size_t>(c)] - o[static_cast<std::size_t>(c)]);
    return a;
  };
  Level& l = levelOf(reg, 1);
  int entering = 0;
  forEachDummy(reg, [&](Patch& pt, int layer, int d, int) {
    if (layer != 1) return;
    const Vec3 n = normal(pt.face);
    // Momentum serves as well as velocity here because density is positive and just the sign
    // counts. A negative product with the outward normal means that the interior flow enters.
    const bool in = qb[1] * n[0] + qb[2] * n[1] + qb[3] * n[2] < 0.0;
    entering += in;
    for (int m = 0; m < 5; ++m)
      expectRelative(l.cv(m + 1, d), (in ? fs : qb)[static_cast<std::size_t>(m)], 1e-14, in ? "inflow" : "outflow");
  });
  // Makes sure the inflow expectation was exercised. Faces 1, 4 and 6 are entered by this flow,
  // giving 15 + 20 + 12 = 47 cells.
  EXPECT_GT(entering, 0);
}

TEST(Farfield, PreconditionedStateAtUnitMachParameterEqualsThePlainState) {
  // Interior faster than sound: the preconditioning parameter takes m = 1.
  const auto qb = conservative(1.1, 330.0, -150.0, 90.0, 8.5e4);
  const double rho = qb[0], u = qb[1] / rho, v = qb[2] / rho, w = qb[3] / rho;
  const double pb = 8.5e4, cb = std::sqrt(kAir.gamma * pb / rho);
  // The comparison holds just for a supersonic interior, so the premise is asserted: the squared
  // speed is 139500 against a squared sound speed of about 108000.
  ASSERT_GT(u * u + v * v + w * w, cb * cb);
  // Unit vectors, as the normal velocity is taken from them directly. The second one is entered by
  // the flow (normal velocity -330), the others are left by it, so both sides of the farfield
  // state are compared.
  const double normals[][3] = {{1, 0, 0}, {-1, 0, 0}, {0.6, 0.8, 0}, {0, -0.6, -0.8}, {0.48, 0.6, 0.64}};
  for (const auto& n : normals) {
    double plain[5], pre[5];
    const FarfieldValues inf{0.6, 0.2, -0.1, 9e4, 290.0};
    const InteriorState b{n[0], n[1], n[2], kAir.cp, kAir.molarMass(), cb, qb.data(), pb};
    bcFarfieldState(inf, b, plain);
    bcFarfieldStatePrecond(inf, 1.0, 0.6, 0.0, b, pre);
    for (int m = 0; m < 5; ++m) expectRelative(pre[m], plain[m], 1e-13, "state");
  }
}

// The dummy state of a subsonic farfield face (normal n) whose boundary cell
// holds a flow along the face, off the free stream in speed, direction,
// density and pressure, with the normal velocity qnMach times its speed of
// sound; plain or preconditioned.
std::array<double, 5> alongFaceState(double qnMach, bool precond) {
  const Vec3 n{0.48, 0.6, 0.64};
  Vec3 v{150.0, 40.0, -20.0};
  const double vn = v[0] * n[0] + v[1] * n[1] + v[2] * n[2];
  const double rho = 1.05, p = 9.3e4, c = std::sqrt(kAir.gamma * p / rho);
  // Replaces the normal component and leaves the tangential one alone, which needs a unit n. Here
  // vn is 83.2 and c about 352, so qnMach = 0.01 shifts the velocity by about -79.7 along n, to a
  // normal velocity of 3.5.
  for (int d = 0; d < 3; ++d) v[d] += (qnMach * c - vn) * n[d];
  const auto qb = conservative(rho, v[0], v[1], v[2], p);
  const InteriorState b{n[0], n[1], n[2], kAir.cp, kAir.molarMass(), c, qb.data(), p};
  const FarfieldValues inf{0.5, 0.2, -0.1, 9e4, 290.0};
  std::array<double, 5> out{};
  if (precond)
    bcFarfieldStatePrecond(inf, 1.0, 0.5, 0.0, b, out.data());
  else
    bcFarfieldState(inf, b, out.data());
  return out;
}

// The largest difference of the conservative variables, each over the
// density, momentum or energy of b.
double largestDifference(const std::array<double, 5>& a, const std::array<double, 5>& b) {
  // Momentum components share the magnitude as their scale, so a component near zero does not
  // inflate the difference. The momentum of b must not vanish altogether.
  const double mom = std::sqrt(b[1] * b[1] + b[2] * b[2] + b[3] * b[3]);
  const double scale[5] = {b[0], mom, mom, mom, b[4]};
  double d = 0.0;
  for (int m = 0; m < 5; ++m) d = std::max(d, std::abs(a[m] - b[m]) / scale[m]);
  return d;
}

// Where the flow runs along the face the state turns from that of an
// entering flow to that of a leaving one without a jump, which kept the
// residual of a wing from falling below a floor: stepping qn across zero in
// 2000 steps moves it by a small part of the whole change at each step.
TEST(Farfield, SubsonicStateTurnsWithoutJumpWhereTheFlowRunsAlongTheFace) {
  for (const bool precond : {false, true}) {
    SCOPED_TRACE(precond ? "preconditioned" : "plain");
    const double whole = largestDifference(alongFaceState(-0.01, precond), alongFaceState(0.01, precond));
    // The step limit below is a fraction of this change, so the entering and leaving states must
    // differ clearly; otherwise rounding would decide the result.
    ASSERT_GT(whole, 0.02);
    double step = 0.0;
    // Covers normal Mach numbers from -0.01 to 0.01 in steps of 1e-5. An even change would move
    // 0.0005 of the whole per step, so the limit of 0.01 allows twenty times that, while a switch
    // at qn = 0 would put nearly the whole change into one step.
    for (int s = -1000; s < 1000; ++s) {
      const auto a = alongFaceState(1e-5 * s, precond), b = alongFaceState(1e-5 * (s + 1), precond);
      step = std::max(step, largestDifference(a, b));
    }
    EXPECT_LT(step, 0.01 * whole);
  }
}

// A face that the flow crosses at a normal Mach number of 0.005 or more keeps
// the state of an entering flow (the free stream's velocity along the face)
// or of a leaving one (the free-stream pressure).
TEST(Farfield, SubsonicStateAwayFromTheFaceDirectionIsThatOfItsSide) {
  // The normal and the free-stream values repeat those inside alongFaceState and have to be
  // changed together with them.
  const Vec3 n{0.48, 0.6, 0.64};
  const auto fs = freeStream(0.5, 0.2, -0.1, 9e4, 290.0);
  auto along = [&](const std::array<double, 5>& q) {
    Vec3 t{q[1] / q[0], q[2] / q[0], q[3] / q[0]};
    const double tn = t[0] * n[0] + t[1] * n[1] + t[2] * n[2];
    for (int d = 0; d < 3; ++d) t[d] -= tn * n[d];
    return t;
  };
  const Vec3 inf = along(fs);
  for (const bool precond : {false, true})
    for (const double m : {-0.3, -0.0051, 0.0051, 0.3}) {
      SCOPED_TRACE(std::string(precond ? "preconditioned" : "plain") + ", normal Mach " + std::to_string(m));
      const auto q = alongFaceState(m, precond);
      if (m < 0.0) {
        const Vec3 t = along(q);
        // The free-stream speed is about 170, so this is a relative tolerance of 1e-10 that also
        // works for components near zero.
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(t[d], inf[d], 1e-10 * 170.0);
      } else {
        const double p = (kAir.gamma - 1.0) * (q[4] - 0.5 * (q[1] * q[1] + q[2] * q[2] + q[3] * q[3]) / q[0]);
        EXPECT_NEAR(p, 9e4, 1e-9);
      }
    }
}

TEST(Farfield, DistributedValuesGiveEachFaceItsOwnFreeStream) {
  Global g = makeGlobal({flowRegion(3, 2, 2, boxGrid(1, 1, 1), kBare)});
  Region& reg = regionOf(g, 1);
  // Face 5 (k-min), 3 x 2 faces, supersonic free stream entering along +z.
  Patch p = makePatch(BC_FARF, 5, 1, 3, 1, 2);
  setBcValues(p, {}, 0);
  p.distrib = 1;
  p.nBcVar = 5;
  // Distributed data hold one column per face of the patch, here 3 x 2 = 6. The column a + (b - 1)
  // * 3 runs from -3 for a = b = 0 to 2 for a = 2, b = 1, with a along i and b along j.
  p.bcValues.allocate(1, 5, -3, 2);
  auto pressureOf = [](int a, int b) { return 8e4 + 1000.0 * a + 100.0 * b; };
  for (int b = 0; b < 2; ++b)
    for (int a = 0; a < 3; ++a) {
      // Pressure and temperature vary with the face, for example 82100 and 252 at a = 2, b = 1, so
      // reading a neighbouring column or swapping the two directions shows up.
      const double v[5] = {2.0, 0.1, 0.6, pressureOf(a, b), 250.0 + a};
      for (int m = 0; m < 5; ++m) p.bcValues(m + 1, a + (b - 1) * 3) = v[m];
    }
  addPatch(reg, 1, p);
  const auto qb = conservative(1.2, 100.0, 50.0, 300.0, 1e5);
  setUniform(reg, 1, qb);

  bcFarfield(g, reg, patchOf(levelOf(reg, 1), 1), 1);
  const Level& l = levelOf(reg, 1);
  const Strides st = cellStrides(reg, 1);
  for (int b = 0; b < 2; ++b)
    for (int a = 0; a < 3; ++a) {
      const auto fs = freeStream(2.0, 0.1, 0.6, pressureOf(a, b), 250.0 + a);
      for (int m = 0; m < 5; ++m) {
        const double e = fs[static_cast<std::size_t>(m)];
        expectRelative(l.cv(m + 1, linearIndex(a + 1, b + 1, 0, st)), e, 1e-14, "layer 1");
        // The second layer continues the line from the boundary cell through the first layer: a
        // density of about 1.11 in front of an interior 1.2 gives about 1.03. The subtraction adds
        // rounding, hence the wider tolerance.
        expectRelative(l.cv(m + 1, linearIndex(a + 1, b + 1, -1, st)), 2.0 * e - qb[static_cast<std::size_t>(m)], 1e-13,
                       "layer 2");
      }
    }
}

// ---- Inflow -----------------------------------------------------------------

struct InflowCase {
  const char* name;
  // Switch handed to the patch: 0 prescribes the state, 1 takes total pressure and temperature, 2
  // picks between them by the interior flow.
  int type;
  bool supersonicInterior;
  bool expectTotals;  // else the prescribed state
};

class InflowTest : public ::testing::TestWithParam<InflowCase> {};

TEST_P(InflowTest, StateFromTotalsOrPrescribed) {
  const InflowCase& c = GetParam();
  const double p0 = 1.2e5, t0 = 310.0, dens = 0.9, vel = 600.0, press = 7e4;
  const double betaH = std::acos(-1.0) / 2.0;  // along +y
  std::vector<double> values = {p0, t0, betaH, 0.0};
  // The list grows with the type: total pressure, total temperature and two flow angles come
  // first, then density, speed and pressure unless the type is 1. For type 0 the totals are
  // zeroed, so a result that depended on them would fail.
  if (c.type != 1) values.insert(values.end(), {dens, vel, press});
  if (c.type == 0) values[0] = values[1] = 0.0;
  Global g = sixPatchRegion(BC_INFLOW, values, c.type);
  Region& reg = regionOf(g, 1);
  setUniform(reg, 1,
             c.supersonicInterior ? conservative(1.0, 500.0, 0.0, 0.0, 8e4) : conservative(1.3, 0.0, 0.0, 0.0, 9e4));
  boundaryConditions(g, 1);

  Level& l = levelOf(reg, 1);
  forEachDummy(reg, [&](Patch&, int layer, int d, int) {
    if (layer != 1) return;
    // The pointer starts at the density, so q counts from 0 where l.cv(m, d) counts from 1.
    const double* q = l.cv.at(d);
    const double q2 = (q[1] * q[1] + q[2] * q[2] + q[3] * q[3]) / (q[0] * q[0]);
    const double p = (kAir.gamma - 1.0) * (q[4] - 0.5 * q[0] * q2);
    if (c.expectTotals) {
      expectRelative(p, p0, 1e-14, "p");
      expectRelative(p / (q[0] * kAir.r()), t0, 1e-14, "T");
    } else {
      expectRelative(q[0], dens, 1e-15, "rho");
      expectRelative(p, press, 1e-14, "p");
      expectRelative(q[2] / q[0], vel, 1e-15, "v");
      // The cosine of a rounded pi / 2 is not exactly zero, so this component gets a tolerance,
      // whereas the sine of the zero second angle is exactly zero.
      EXPECT_NEAR(q[1] / q[0], 0.0, 1e-12);
      EXPECT_EQ(q[3], 0.0);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Types, InflowTest,
                         ::testing::Values(InflowCase{"TotalsAtRest", 1, false, true},
                                           InflowCase{"SwitchingAtRest", 2, false, true},
                                           InflowCase{"SwitchingSupersonic", 2, true, false},
                                           InflowCase{"Prescribed", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Outflow ------------------------------------------------------------------

struct OutflowCase {
  const char* name;
  // Switch handed to the patch: 0 extrapolates and needs no values, 1 prescribes the pressure, 2
  // extrapolates where the interior is supersonic and otherwise uses the pressure.
  int type;
  bool supersonicInterior;
  bool allLayers;  // every layer equals the boundary cell, else layer 1
};

class OutflowTest : public ::testing::TestWithParam<OutflowCase> {};

TEST_P(OutflowTest, BoundaryPressureOrExtrapolationKeepsTheBoundaryCell) {
  const OutflowCase& c = GetParam();
  const auto qb =
      c.supersonicInterior ? conservative(1.0, 450.0, 40.0, -30.0, 8e4) : conservative(1.1, 60.0, -20.0, 35.0, 9.5e4);
  Global g = sixPatchRegion(
      BC_OUTFLOW, c.type == 0 ? std::vector<double>{} : std::vector<double>{c.supersonicInterior ? 5e4 : 9.5e4},
      c.type);
  Region& reg = regionOf(g, 1);
  setUniform(reg, 1, qb);
  boundaryConditions(g, 1);
  Level& l = levelOf(reg, 1);
  forEachDummy(reg, [&](Patch&, int layer, int d, int b) {
    if (layer != 1 && !c.allLayers) return;
    for (int m = 0; m < 5; ++m) expectRelative(l.cv(m + 1, d), l.cv(m + 1, b), 1e-14, "cv");
  });
}

INSTANTIATE_TEST_SUITE_P(Types, OutflowTest,
                         ::testing::Values(OutflowCase{"PrescribedPressure", 1, false, false},
                                           OutflowCase{"SwitchingSubsonic", 2, false, false},
                                           OutflowCase{"SwitchingSupersonic", 2, true, true},
                                           OutflowCase{"Extrapolated", 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Outflow, ReverseFlowKeepsTheInteriorVelocityMagnitudes) {
  const auto qb = conservative(1.1, -40.0, 25.0, -15.0, 9e4);
  const double rho = qb[0], pb = 9e4, cb = std::sqrt(kAir.gamma * pb / rho);
  const double n[3] = {0.6, 0.0, 0.8};  // outward; the interior flows in
  // The two pressures lie below and above the interior 9e4, so the velocity correction is tried
  // with both signs.
  for (double pe : {8e4, 1e5}) {
    double out[5];
    bcOutflowState(1, pe, InteriorState{n[0], n[1], n[2], kAir.cp, kAir.molarMass(), cb, qb.data(), pb}, out);
    for (int m = 1; m <= 3; ++m) {
      const double vb = qb[static_cast<std::size_t>(m)] / rho, vd = out[m] / out[0];
      // A plain correction along the normal by (pb - pe) / (rho c), about 27 at pe = 8e4, would
      // turn the x velocity of -40 into about -24. The magnitude check rules that out, and the
      // sign check keeps a component from being reversed.
      EXPECT_GE(std::abs(vd), std::abs(vb)) << m;
      EXPECT_EQ(std::signbit(vd), std::signbit(vb)) << m;
    }
    const double p =
        (kAir.gamma - 1.0) * (out[4] - 0.5 * (out[1] * out[1] + out[2] * out[2] + out[3] * out[3]) / out[0]);
    // The velocity treatment must not disturb the pressure: recovered from the total energy, it
    // has to be the prescribed one.
    expectRelative(p, pe, 1e-12, "p");
  }
}

}  // namespace
}  // namespace vorn
