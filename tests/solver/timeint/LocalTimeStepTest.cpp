// Local time steps and spectral radii on unit Cartesian cells.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "LocalTimeStep.h"
#include "TestUtil.h"

namespace vorn {
namespace {

using test::cellIndex;
using test::Vec3;

const test::NodeMap kUnit = test::affineGrid({Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}});

double soundSpeed(double rho, double p) { return std::sqrt(1.4 * p / rho); }

TEST(LocalTimeStep, UnitCellRadiiAndViscousWeightByScheme) {
  const double rho = 1.2, p = 1.0e5, u = 10.0, v = -20.0, w = 5.0, mu = 50.0;
  const double c = soundSpeed(rho, p);
  const double li = std::fabs(u) + c, lj = std::fabs(v) + c, lk = std::fabs(w) + c;
  struct Row {
    bool viscous;
    int discr, order, level, viscIndex;
    double weight;   // viscous weight C
    double muTurb;   // turbulent part of the effective viscosity
  };
  const Row rows[] = {
      {false, 0, 2, 1, 1, 0.0, 0.0},  // inviscid
      {true, 0, 2, 1, 1, 4.0, 0.0},   // central
      {true, 0, 1, 2, 1, 4.0, 0.0},   // central, coarse level
      {true, 1, 1, 1, 1, 2.0, 0.0},   // upwind first order
      {true, 1, 2, 2, 1, 2.0, 0.0},   // upwind second order on a coarse level
      {true, 1, 2, 1, 1, 1.0, 0.0},   // upwind second order on the finest level
      {true, 0, 2, 1, 3, 4.0, 30.0},  // effective viscosity with a turbulent part
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "viscous " << row.viscous << " discr " << row.discr << " order " << row.order
                                    << " level " << row.level << " slot " << row.viscIndex);
    Global g = test::flowCase(3, 3, 3, kUnit, {.flowModel = row.viscous ? 1 : 0});
    Region& reg = regionOf(g, 1);
    test::buildLevel(reg, 2, 3, 3, 3, kUnit);
    g.nLevels = 2;
    reg.discr = row.discr;
    reg.order = row.order;
    reg.curLevel = row.level;
    reg.visc = mu;
    test::setUniform(reg, row.level, test::Prim{rho, u, v, w, p});
    Level& lv = levelOf(reg, row.level);
    if (row.viscIndex == 3) {
      lv.nTv = 4;
      RealArray tv;
      tv.allocate(1, 4, lv.tv.lo2(), lv.tv.hi2());
      for (long long n = tv.lo2(); n <= tv.hi2(); ++n) {
        tv(1, n) = lv.tv(1, n);
        tv(2, n) = lv.tv(2, n);
        tv(3, n) = lv.tv(1, n) + row.muTurb;
      }
      lv.tv = tv;
      lv.tvViscIndex = 3;
    }
    if (row.viscous) timeStepViscous(g, reg);
    else timeStepInviscid(g, reg);

    const long long cell = cellIndex(reg, row.level, 2, 2, 2);
    EXPECT_NEAR(lv.srad(1, cell), li, 1e-12 * li);
    EXPECT_NEAR(lv.srad(2, cell), lj, 1e-12 * li);
    EXPECT_NEAR(lv.srad(3, cell), lk, 1e-12 * li);
    const double nu = 1.4 / rho * (mu / lv.prlam + row.muTurb / lv.prturb);
    const double expected = 1.0 / (li + lj + lk + row.weight * nu * 3.0);
    EXPECT_NEAR(lv.tstep(cell), expected, 1e-12 * expected);
  }
}

// A grid at rest takes the cells of a row four at a time where the row
// allows: with its own state, viscosities and face vectors in every cell,
// radii and steps are bit for bit those of the cell-by-cell pass of a moving
// grid at zero grid speed, in rows of seven and nine cells.
TEST(LocalTimeStep, RowsInLanesAsOneCellAtATime) {
  struct Row {
    int ni;
    bool viscous, turbulent;
  };
  for (const Row row : {Row{7, false, false}, Row{9, false, false}, Row{7, true, false}, Row{9, true, true}}) {
    SCOPED_TRACE(testing::Message() << "ni " << row.ni << " viscous " << row.viscous << " turbulent " << row.turbulent);
    Global g = test::flowCase(row.ni, 3, 2, test::distortedGrid(1.0, 0.8, 1.2, 0.3), {.flowModel = row.viscous ? 1 : 0});
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    test::setState(reg, 1, test::distinctState);
    if (row.viscous) {
      RealArray tv;
      test::allocateCells(reg, 1, tv, 4);
      test::forEachCell(reg, 1, [&](int i, int j, int k, int n) {
        tv(1, n) = 1.8e-5 * (1.0 + 0.1 * i + 0.03 * j + 0.07 * k);
        tv(3, n) = tv(1, n) * (3.0 + 0.5 * i - 0.2 * j);
      });
      lv.tv = tv;
      lv.nTv = 4;
      lv.tvViscIndex = row.turbulent ? 3 : 1;
    }
    auto step = [&] {
      if (row.viscous) timeStepViscous(g, reg);
      else timeStepInviscid(g, reg);
    };
    step();
    const RealArray srad = lv.srad, tstep = lv.tstep;

    for (RealArray* a : {&lv.gridSpeedI, &lv.gridSpeedJ, &lv.gridSpeedK}) {
      test::allocateNodes(reg, 1, *a);
      a->fill(0.0);
    }
    lv.gridSpeedFlag = 1;
    step();
    test::forEachCell(reg, 1, [&](int i, int j, int k, int n) {
      SCOPED_TRACE(testing::Message() << "cell " << i << " " << j << " " << k);
      for (int m = 1; m <= 3; ++m) EXPECT_EQ(srad(m, n), lv.srad(m, n));
      EXPECT_EQ(tstep(n), lv.tstep(n));
    });
  }
}

// Face 1 is a connection, the other faces are walls; the velocity grows
// with x, and fast in the dummy layers behind face 1.
TEST(LocalTimeStep, DummyCellsAndGlobalStep) {
  const double rho = 1.2, p = 1.0e5;
  // Cell i has its centre at x = i + 0.5.
  auto speed = [](double x) { return x < 1.0 ? 400.0 + 100.0 * x : 10.0 + 20.0 * x; };
  for (const int flowType : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "flowType " << flowType);
    Global g = test::flowCase(4, 3, 3, kUnit, {.bcType = BC_SLIPW});
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    lv.patch[0].bcType = BC_CONNECT;
    test::setStateAt(reg, 1, [&](const Vec3& x) { return test::Prim{rho, speed(x[0]), 0.0, 0.0, p}; });
    g.flowType = flowType;
    g.deltaT = 1.0e30;
    timeStepInviscid(g, reg);

    const double c = soundSpeed(rho, p);
    auto ts = [&](int i, int j, int k) { return lv.tstep(cellIndex(reg, 1, i, j, k)); };
    auto own = [&](double x) { return 1.0 / (speed(x) + 3.0 * c); };
    for (int j = 1; j <= 3; ++j) {
      // Behind the connection: own values; behind a wall: the boundary cell's.
      EXPECT_NEAR(ts(0, j, 2), own(0.5), 1e-15);
      EXPECT_NEAR(ts(-1, j, 2), own(-0.5), 1e-15);
      EXPECT_EQ(ts(5, j, 2), ts(4, j, 2));
      EXPECT_EQ(ts(6, j, 2), ts(4, j, 2));
      EXPECT_EQ(lv.srad(1, cellIndex(reg, 1, 6, j, 2)), lv.srad(1, cellIndex(reg, 1, 4, j, 2)));
      EXPECT_EQ(ts(2, j, 0), ts(2, j, 1));
    }
    // Block edges and corners repeat the interior cell on the same line.
    EXPECT_EQ(ts(-1, 0, 2), ts(1, 1, 2));
    EXPECT_EQ(ts(6, 5, 5), ts(4, 3, 3));

    double minInterior = 1.0e30;
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 4; ++i) minInterior = std::min(minInterior, ts(i, j, k));
    ASSERT_LT(ts(0, 2, 2), minInterior);
    EXPECT_EQ(g.deltaT, flowType == 1 ? minInterior : 1.0e30);
  }
}

// Face 1 shared by a wall (rows j = 1, 2) and a connection (row j = 3): only
// the connection's dummy cells take their own values.
TEST(LocalTimeStep, FaceSharedByWallAndConnection) {
  auto speed = [](double x) { return x < 1.0 ? 400.0 + 100.0 * x : 10.0 + 20.0 * x; };
  Global g = test::flowCase(4, 3, 3, kUnit, {.bcType = BC_SLIPW});
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  ASSERT_EQ(lv.patch[0].face, 1);
  Patch connection = lv.patch[0];
  connection.bcType = BC_CONNECT;
  connection.beg1 = connection.end1 = 3;
  lv.patch[0].end1 = 2;
  test::addPatch(reg, 1, connection);
  test::setStateAt(reg, 1, [&](const Vec3& x) { return test::Prim{1.2, speed(x[0]), 0.0, 0.0, 1.0e5}; });
  timeStepInviscid(g, reg);

  auto ts = [&](int i, int j, int k) { return lv.tstep(cellIndex(reg, 1, i, j, k)); };
  const double own = 1.0 / (speed(0.5) + 3.0 * soundSpeed(1.2, 1.0e5));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(ts(0, 3, k), own, 1e-15);
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(ts(0, j, k), ts(1, j, k));
  }
}

// With preconditioning the radii follow the preconditioned eigenvalues: at a
// preconditioning parameter of 1 they are the plain ones, and a fluid at
// rest keeps c sqrt(K M^2) per unit area.
TEST(LocalTimeStep, PreconditionedRadii) {
  // A routine that is not built fails the test instead of ending it.
  test::ErrorStopThrows throws;
  const double rho = 1.2, p = 1.0e5, c = soundSpeed(rho, p);
  struct Row {
    double u, kPrec, mach;
    double m;  // expected preconditioning parameter
  };
  for (const Row row : {Row{30.0, 1.0, 1.0, 1.0}, Row{0.0, 3.0, 0.1, 0.03}}) {
    SCOPED_TRACE(testing::Message() << "u " << row.u << " K " << row.kPrec << " M " << row.mach);
    Global g = test::flowCase(3, 3, 3, kUnit);
    Region& reg = regionOf(g, 1);
    g.precondOn = 1;
    g.precondCoef = row.kPrec;
    g.mInfty = row.mach;
    test::setUniform(reg, 1, test::Prim{rho, row.u, 0.0, 0.0, p});
    timeStepInviscid(g, reg);
    Level& lv = levelOf(reg, 1);
    const long long cell = cellIndex(reg, 1, 2, 2, 2);
    // Radius of a direction with normal velocity un: 0.5 (|un| (1 + m) + sqrt(un^2 (1 - m)^2 + 4 m c^2)).
    auto radius = [&](double un) {
      const double y = row.m;
      return 0.5 * (std::fabs(un) * (1.0 + y) + std::sqrt(un * un * (1.0 - y) * (1.0 - y) + 4.0 * y * c * c));
    };
    EXPECT_NEAR(lv.srad(1, cell), radius(row.u), 1e-9 * c);
    EXPECT_NEAR(lv.srad(2, cell), std::sqrt(row.m) * c, 1e-9 * c);
    EXPECT_NEAR(lv.srad(3, cell), std::sqrt(row.m) * c, 1e-9 * c);
    if (row.m == 1.0) {
      EXPECT_NEAR(lv.srad(1, cell), std::fabs(row.u) + c, 1e-9 * c);
    }
  }
}

}  // namespace
}  // namespace vorn
