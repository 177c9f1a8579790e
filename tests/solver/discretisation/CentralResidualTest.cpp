// Residual of the central scheme on small in-memory regions: consistency
// (uniform states, closed walls), gradients and viscous stresses of linear
// fields, and the sign conventions of fluxes and dissipation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "LocalTimeStep.h"
#include "Routines.h"
#include "WallBc.h"

namespace vorn {
namespace {

using test::cellIndex;
using test::conservative;
using test::Vec3;

// Largest |component m| of a cell array over the interior cells of the level.
double maxInterior(Region& reg, int lev, const RealArray& a, int m) {
  const Box in = cellRange(reg, lev);
  double r = 0.0;
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j)
      for (int i = in.ibeg; i <= in.iend; ++i) {
        const double v = std::fabs(a(m, cellIndex(reg, lev, i, j, k)));
        if (!(v <= r)) r = v;  // also lets a NaN through
      }
  return r;
}

// One residual evaluation as a multistage step does it on stage 1.
void residual(Global& g, Region& reg) {
  if (reg.flowModel == 0) timeStepInviscid(g, reg);
  else timeStepViscous(g, reg);
  Level& lv = levelOf(reg, reg.curLevel);
  lv.diss.fill(0.0);
  dissipation(g, reg);
  if (reg.flowModel == 1) {
    gradients(g, reg);
    fillDummyFaces(reg, reg.curLevel, lv.grad);
    viscousFluxes(g, reg);
  }
  convectiveFluxes(g, reg);
  accelerationSource(g, reg);
}

TEST(CentralResidual, UniformStateGivesZeroResidualOnDistortedGrid) {
  struct Row {
    int flowModel, level, pswitch;
    double omega;
  };
  const Row rows[] = {
      {0, 1, 0, 1.0}, {0, 1, 1, 0.5}, {0, 1, 1, 0.0}, {0, 2, 1, 0.0},
      {1, 1, 0, 1.0}, {1, 1, 1, 0.5}, {1, 1, 1, 0.0}, {1, 2, 0, 1.0},
  };
  const test::Prim state{1.1, 60.0, -25.0, 14.0, 9.0e4};
  const std::array<double, 5> q = conservative(state);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "flowModel " << row.flowModel << " level " << row.level << " pswitch "
                                    << row.pswitch << " omega " << row.omega);
    Global g = test::flowCase(6, 5, 4, test::distortedGrid(0.1, 0.12, 0.09, 0.4), {.flowModel = row.flowModel});
    Region& reg = regionOf(g, 1);
    test::buildLevel(reg, 2, 3, 2, 2, test::distortedGrid(0.2, 0.24, 0.18, 0.4, 7));
    g.nLevels = 2;
    reg.curLevel = row.level;
    reg.pswitch = row.pswitch;
    reg.pswOmega = row.omega;
    test::setUniform(reg, row.level, state);

    residual(g, reg);

    // Each face flux is of the order of (rho E + p) |V| |S|.
    const double area = 0.12 * 0.09 * 4.0;
    const double scale = (q[4] + 9.0e4) * 70.0 * area;
    Level& lv = levelOf(reg, row.level);
    for (int m = 1; m <= 5; ++m) EXPECT_LE(maxInterior(reg, row.level, lv.rhs, m), 1e-12 * scale) << "rhs " << m;
    if (row.flowModel == 1) {
      for (int m = 1; m <= 12; ++m) EXPECT_LE(maxInterior(reg, row.level, lv.grad, m), 1e-9) << "grad " << m;
    }
  }
}

TEST(CentralResidual, ClosedSlipWallBoxAtRestBalancesPressure) {
  const double p = 1.0e5;
  Global g = test::flowCase(6, 5, 4, test::distortedGrid(0.1, 0.12, 0.09, 0.4), {.bcType = BC_SLIPW});
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  for (Patch& pa : lv.patch) {
    pa.bcSwitch.allocate(1, 1);
    pa.bcSwitch(1) = 1;
    pa.maxChange = 0.5;
  }
  test::setUniform(reg, 1, test::Prim{1.2, 0.0, 0.0, 0.0, p});
  for (Patch& pa : lv.patch) bcSlipWall(reg, pa, 1);

  // Each wall face alone: p times the outward face vector on its boundary cell.
  const Strides ns = nodeStrides(reg, 1);
  for (Patch& pa : lv.patch) {
    SCOPED_TRACE(testing::Message() << "face " << pa.face);
    lv.rhs.fill(0.0);
    wallPatchFluxes(g, reg, pa);
    const Box b = patchCellRange(reg, pa, 1);
    const Step s = faceStep(pa);
    const bool maxFace = pa.face % 2 == 0;
    const RealArray& sv = pa.face <= 2 ? lv.si : (pa.face <= 4 ? lv.sj : lv.sk);
    double total = 0.0;
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const long long c = cellIndex(reg, 1, i, j, k);
          const long long f = maxFace ? linearIndex(i - s.di, j - s.dj, k - s.dk, ns) : linearIndex(i, j, k, ns);
          const double sign = maxFace ? -1.0 : 1.0;
          EXPECT_EQ(lv.rhs(1, c), 0.0);
          EXPECT_EQ(lv.rhs(5, c), 0.0);
          for (int d = 1; d <= 3; ++d) EXPECT_NEAR(lv.rhs(d + 1, c), p * sign * sv(d, f), 1e-9 * p);
          total += std::fabs(lv.rhs(2, c)) + std::fabs(lv.rhs(3, c)) + std::fabs(lv.rhs(4, c));
        }
    EXPECT_GT(total, 0.0);
  }

  // The whole residual: every cell's faces balance.
  residual(g, reg);
  for (int m = 1; m <= 5; ++m) EXPECT_LE(maxInterior(reg, 1, lv.rhs, m), 1e-12 * p * 0.01) << m;
}

TEST(CentralResidual, LinearFieldsGiveExactGradients) {
  const std::array<Vec3, 3> cartesian = {Vec3{0.1, 0.0, 0.0}, Vec3{0.0, 0.2, 0.0}, Vec3{0.0, 0.0, 0.15}};
  const std::array<Vec3, 3> sheared = {Vec3{0.1, 0.03, -0.02}, Vec3{0.02, 0.2, 0.04}, Vec3{-0.01, 0.05, 0.15}};
  // slope[q] = gradient of u, v, w, T.
  const Vec3 slope[4] = {{3.0, -2.0, 0.5}, {1.0, 4.0, -1.5}, {-0.7, 0.2, 2.5}, {20.0, -5.0, 8.0}};
  const double base[4] = {10.0, -4.0, 2.0, 300.0};
  for (const auto& grid : {cartesian, sheared}) {
    Global g = test::flowCase(6, 5, 4, test::affineGrid(grid), {.flowModel = 1});
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    for (long long c = lv.dv.lo2(); c <= lv.dv.hi2(); ++c)
      for (int q = 0; q < 4; ++q) {
        const Vec3 x = {lv.xyzCentre(1, c), lv.xyzCentre(2, c), lv.xyzCentre(3, c)};
        lv.dv(q + 1, c) = base[q] + test::dot(slope[q], x);
      }
    gradients(g, reg);
    const Box in = cellRange(reg, 1);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i)
          for (int q = 0; q < 4; ++q)
            for (int d = 0; d < 3; ++d)
              ASSERT_NEAR(lv.grad(q + 4 * d + 1, cellIndex(reg, 1, i, j, k)), slope[q][static_cast<std::size_t>(d)],
                          1e-10 * 20.0)
                  << "cell " << i << " " << j << " " << k << " variable " << q << " direction " << d;
    // Second dummy layers and block edges stay 0.
    EXPECT_EQ(lv.grad(1, cellIndex(reg, 1, -1, 2, 2)), 0.0);
    EXPECT_EQ(lv.grad(5, cellIndex(reg, 1, 0, 0, 2)), 0.0);
  }
}

// The gradients start their face sums from 0 in the cells they sum into
// alone: whatever the other dummy cells held before (here NaN) reaches
// neither the gradients of the interior cells and the first dummy layer nor
// the viscous fluxes.
TEST(CentralResidual, GradientsAndViscousFluxesIgnoreWhatTheGradientArrayHeld) {
  const std::array<Vec3, 3> sheared = {Vec3{0.1, 0.03, -0.02}, Vec3{0.02, 0.2, 0.04}, Vec3{-0.01, 0.05, 0.15}};
  auto run = [&](double before, std::vector<double>& grad, std::vector<double>& diss) {
    Global g = test::flowCase(6, 5, 4, test::affineGrid(sheared), {.flowModel = 1});
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    for (long long c = lv.dv.lo2(); c <= lv.dv.hi2(); ++c) {
      const double x = lv.xyzCentre(1, c), y = lv.xyzCentre(2, c), z = lv.xyzCentre(3, c);
      const double q[4] = {10.0 + 3.0 * x * y, -4.0 + z * z, 2.0 + x * z, 300.0 + 20.0 * x - 5.0 * y * y};
      for (int m = 0; m < 4; ++m) lv.dv(m + 1, c) = q[m];
      lv.tv(1, c) = 1.8e-5 * (1.0 + 0.1 * x);
      lv.tv(2, c) = 0.025;
    }
    reg.stage = 1;
    lv.grad.fill(before);
    gradients(g, reg);
    const Box in = cellRange(reg, 1);
    for (int k = in.kbeg - 1; k <= in.kend + 1; ++k)
      for (int j = in.jbeg - 1; j <= in.jend + 1; ++j)
        for (int i = in.ibeg - 1; i <= in.iend + 1; ++i) {
          const int outside = (i < in.ibeg || i > in.iend) + (j < in.jbeg || j > in.jend) + (k < in.kbeg || k > in.kend);
          if (outside > 1) continue;  // block edges and corners
          for (int m = 1; m <= 12; ++m) grad.push_back(lv.grad(m, cellIndex(reg, 1, i, j, k)));
        }
    fillDummyFaces(reg, 1, lv.grad);
    lv.diss.fill(0.0);
    viscousFluxes(g, reg);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i)
          for (int m = 1; m <= 5; ++m) diss.push_back(lv.diss(m, cellIndex(reg, 1, i, j, k)));
  };
  std::vector<double> gradZero, dissZero, gradPoison, dissPoison;
  run(0.0, gradZero, dissZero);
  run(std::numeric_limits<double>::quiet_NaN(), gradPoison, dissPoison);
  ASSERT_EQ(gradZero.size(), gradPoison.size());
  EXPECT_EQ(std::memcmp(gradZero.data(), gradPoison.data(), gradZero.size() * sizeof(double)), 0);
  ASSERT_EQ(dissZero.size(), dissPoison.size());
  EXPECT_EQ(std::memcmp(dissZero.data(), dissPoison.data(), dissZero.size() * sizeof(double)), 0);
  double total = 0.0;
  for (double d : dissZero) total += std::fabs(d);
  EXPECT_GT(total, 0.0);
}

TEST(CentralResidual, ShearFlowStressAndBalances) {
  const double a = 50.0, mu = 1.8e-5, dx = 0.1, dy = 0.2, dz = 0.15;
  struct Row {
    int viscIndex;
    double factor;  // viscosity in the slot used, in units of mu
    double beta;
  };
  const Row rows[] = {{1, 1.0, 1.0}, {3, 2.0, 1.0}, {1, 1.0, 0.56}, {1, 1.0, 0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "slot " << row.viscIndex << " beta " << row.beta);
    Global g = test::flowCase(4, 5, 3, test::affineGrid({Vec3{dx, 0, 0}, Vec3{0, dy, 0}, Vec3{0, 0, dz}}),
                              {.flowModel = 1});
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    reg.beta[0] = row.beta;
    if (row.viscIndex == 3) {
      // Turbulence slots: laminar values in 1, 2 and the effective ones in 3, 4.
      lv.nTv = 4;
      lv.tv.allocate(1, 4, lv.cv.lo2(), lv.cv.hi2());
      lv.tvViscIndex = 3;
      lv.tvCondIndex = 4;
    }
    test::setStateAt(reg, 1, [&](const Vec3& x) { return test::Prim{1.2, a * x[1], 0.0, 0.0, 1.0e5}; });
    for (long long c = lv.tv.lo2(); c <= lv.tv.hi2(); ++c) {
      lv.tv(1, c) = mu;
      lv.tv(2, c) = 0.0;
      lv.tv(lv.tvViscIndex, c) = row.factor * mu;
      lv.tv(lv.tvCondIndex, c) = 0.0;
    }
    gradients(g, reg);
    fillDummyFaces(reg, 1, lv.grad);
    lv.diss.fill(0.0);
    viscousFluxes(g, reg);

    const double tau = row.factor * mu * a * row.beta;
    const double area = dx * dz, vol = dx * dy * dz;
    const double tol = 1e-9 * mu * a * area;
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 4; ++i) {
        // Boundary j-faces: the dummy cell takes -F (below) or +F (above), F = tau Sy.
        EXPECT_NEAR(lv.diss(2, cellIndex(reg, 1, i, 0, k)), tau * area, tol);
        EXPECT_NEAR(lv.diss(2, cellIndex(reg, 1, i, 6, k)), -tau * area, tol);
        for (int j = 1; j <= 5; ++j) {
          const long long c = cellIndex(reg, 1, i, j, k);
          EXPECT_EQ(lv.diss(1, c), 0.0);
          for (int m = 2; m <= 4; ++m) EXPECT_NEAR(lv.diss(m, c), 0.0, tol) << m;
          // Dissipation of the shear: tau times the velocity difference across the cell.
          EXPECT_NEAR(lv.diss(5, c), tau * a * vol, 1e-9 * std::fabs(mu * a * a * vol) + 1e-30);
        }
      }
  }
}

// A uniform flow along +x on a Cartesian grid whose interior cell (3, 3, 2)
// has the x-momentum raised by delta: the face fluxes carry the extra mass
// from the lower neighbour into the cell and from the cell into the upper one.
TEST(CentralResidual, ConvectiveFluxGoesToTheHigherIndexCell) {
  const double dx = 0.1, dy = 0.2, dz = 0.15, delta = 3.0;
  Global g = test::flowCase(6, 5, 4, test::affineGrid({Vec3{dx, 0, 0}, Vec3{0, dy, 0}, Vec3{0, 0, dz}}));
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  test::setUniform(reg, 1, test::Prim{1.2, 80.0, 0.0, 0.0, 1.0e5});
  const long long c = cellIndex(reg, 1, 3, 3, 2);
  lv.cv(2, c) += delta;
  dependentVariables(reg, static_cast<int>(c), static_cast<int>(c), 0, 1);
  lv.diss.fill(0.0);
  convectiveFluxes(g, reg);
  const double a = dy * dz;
  EXPECT_NEAR(lv.rhs(1, cellIndex(reg, 1, 4, 3, 2)), -0.5 * a * delta, 1e-12);
  EXPECT_NEAR(lv.rhs(1, cellIndex(reg, 1, 2, 3, 2)), 0.5 * a * delta, 1e-12);
  EXPECT_NEAR(lv.rhs(1, c), 0.0, 1e-12);
  EXPECT_NEAR(lv.rhs(1, cellIndex(reg, 1, 3, 4, 2)), 0.0, 1e-12);
}

TEST(CentralResidual, ConvectiveFluxesStartFromMinusDissipation) {
  Global g = test::flowCase(3, 3, 3, test::affineGrid({Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}));
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  test::setStateAt(reg, 1, [](const Vec3& x) { return test::Prim{1.2 + 0.1 * x[0], 10.0, 0.0, 0.0, 1.0e5}; });
  for (long long c = lv.diss.lo2(); c <= lv.diss.hi2(); ++c)
    for (int m = 1; m <= 5; ++m) lv.diss(m, c) = 0.25 * m + 0.001 * static_cast<double>(c);
  struct Row {
    int discr, order;
    bool fluxes;
  };
  for (const Row row : {Row{0, 2, true}, Row{0, 1, true}, Row{0, 3, false}, Row{2, 2, false}}) {
    reg.discr = row.discr;
    reg.order = row.order;
    lv.rhs.fill(7.0);
    convectiveFluxes(g, reg);
    // Dummy cells (and every cell when no flux routine runs) hold -diss.
    const long long corner = cellIndex(reg, 1, -1, -1, -1), dummy = cellIndex(reg, 1, 0, 2, 2);
    EXPECT_EQ(lv.rhs(3, corner), -lv.diss(3, corner));
    EXPECT_EQ(lv.rhs(5, dummy), -lv.diss(5, dummy));
    const long long in = cellIndex(reg, 1, 1, 2, 2);
    EXPECT_EQ(lv.rhs(2, in) != -lv.diss(2, in), row.fluxes) << row.discr << " " << row.order;
  }
}

// The interior residual formed in one sweep (rhs := -diss as the sweep
// reaches each plane, the faces of the three directions plane by plane) is
// bit for bit the residual of separate sweeps, on a distorted grid with a
// state that varies in every direction, walls (their pressure fluxes after
// the interior faces), one cell across i and one plane along k; the dummy
// cells are left alone.
TEST(CentralResidual, InteriorResidualInOneSweepMatchesSeparateSweeps) {
  struct Row {
    int ni, nj, nk;
    bool walls;
  };
  for (const Row row : {Row{5, 4, 3, false}, Row{4, 3, 3, true}, Row{1, 3, 2, true}, Row{4, 3, 1, false}}) {
    SCOPED_TRACE(testing::Message() << row.ni << " x " << row.nj << " x " << row.nk << (row.walls ? " walls" : ""));
    Global g = test::flowCase(row.ni, row.nj, row.nk, test::distortedGrid(0.1, 0.12, 0.09, 0.4));
    Region& reg = regionOf(g, 1);
    Level& lv = levelOf(reg, 1);
    if (row.walls) {
      lv.patch[0].bcType = BC_SLIPW;
      lv.patch[3].bcType = BC_SYMMETRY;
    }
    test::setStateAt(reg, 1, [](const Vec3& x) {
      return test::Prim{1.2 + 0.1 * x[0] - 0.05 * x[1] * x[2], 10.0 + 3.0 * x[1], -4.0 * x[2], 2.0 * x[0] * x[1],
                        1.0e5 * (1.0 + 0.02 * x[2] - 0.03 * x[0])};
    });
    for (long long c = lv.diss.lo2(); c <= lv.diss.hi2(); ++c)
      for (int m = 1; m <= 5; ++m) lv.diss(m, c) = 0.25 * m + 0.001 * std::sin(0.7 * static_cast<double>(c));
    lv.rhs.fill(7.0);
    convectiveFluxes(g, reg);
    const RealArray separate = lv.rhs;
    lv.rhs.fill(7.0);
    convectiveFluxesInterior(g, reg);
    const Box in = cellRange(reg, 1), all = cellRangeWithDummies(reg, 1);
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const long long c = cellIndex(reg, 1, i, j, k);
          const bool interior =
              i >= in.ibeg && i <= in.iend && j >= in.jbeg && j <= in.jend && k >= in.kbeg && k <= in.kend;
          for (int m = 1; m <= 5; ++m)
            ASSERT_EQ(lv.rhs(m, c), interior ? separate(m, c) : 7.0) << i << " " << j << " " << k << " m " << m;
        }
  }
}

TEST(CentralResidual, AccelerationSourceInEveryCell) {
  Global g = test::flowCase(3, 2, 2, test::affineGrid({Vec3{0.5, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 2}}));
  Region& reg = regionOf(g, 1);
  Level& lv = levelOf(reg, 1);
  test::setStateAt(reg, 1, [](const Vec3& x) { return test::Prim{1.0 + x[0], 3.0, -2.0, 1.0, 1.0e5}; });
  g.accelX = 2.0;
  g.accelY = -1.0;
  g.accelZ = 0.5;
  for (int type : {0, 1, 3}) {
    g.accelType = type;
    lv.rhs.fill(0.0);
    accelerationSource(g, reg);
    for (const long long c : {cellIndex(reg, 1, 2, 1, 1), cellIndex(reg, 1, -1, 3, 4)}) {
      const double m = lv.vol(c) * lv.cv(1, c);
      const double on = type != 0 ? 1.0 : 0.0;
      EXPECT_DOUBLE_EQ(lv.rhs(1, c), 0.0);
      EXPECT_DOUBLE_EQ(lv.rhs(2, c), -on * 2.0 * m);
      EXPECT_DOUBLE_EQ(lv.rhs(3, c), on * 1.0 * m);
      EXPECT_DOUBLE_EQ(lv.rhs(4, c), -on * 0.5 * m);
      EXPECT_DOUBLE_EQ(lv.rhs(5, c), -on * m * (3.0 * 2.0 + 2.0 * 1.0 + 1.0 * 0.5));
    }
  }
}

}  // namespace
}  // namespace vorn
