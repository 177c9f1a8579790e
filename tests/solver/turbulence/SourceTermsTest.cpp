#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "CaseBuilder.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// One interior cell with rho = 1.2, mu = 1.8e-5, V = 2e-9, velocity
// gradients dv/dx = 200, du/dy = 1000, du/dz = 50 (Omega = 801.56097709407)
// and grad nu~ = (0.01, -0.02, 0.03), so the cb2 term is
// cb2 / sigma |grad nu~|^2 V = 0.933 * 0.0014 * 2e-9 = 2.6124e-12.
struct SourceCell {
  Region reg;
  int p;
};

SourceCell sourceCell(double nu, double d2) {
  SourceCell s{flowRegion(1, 1, 1, boxGrid(1.0, 1.0, 1.0), FlowCase{.flowModel = 1}), 0};
  addSpalartAllmaras(s.reg);
  s.reg.curLevel = 1;
  Level& l = s.reg.level[0];
  s.p = cellIndex(s.reg, 1, 1, 1, 1);
  l.cv(1, s.p) = 1.2;
  l.tv(1, s.p) = 1.8e-5;
  l.vol(s.p) = 2e-9;
  l.grad(2, s.p) = 200.0;
  l.grad(5, s.p) = 1000.0;
  l.grad(9, s.p) = 50.0;
  l.turbGrad(1, s.p) = 0.01;
  l.turbGrad(2, s.p) = -0.02;
  l.turbGrad(3, s.p) = 0.03;
  l.wallDist(s.p) = d2;
  l.turbVar(1, s.p) = nu;
  l.turbRhs(1, s.p) = 5e-10;
  return s;
}

// Source (production - destruction + cb2 term) times V and Jacobian from
// the model's formulas worked through step by step (chi, fv2, S~, r, g, fw):
//   destruction wins: chi 13.333, fv2 -0.05953, S~ 766.147, r 0.77646,
//     fw 0.61076, J1 -2.13026e6, J0 -94.016: both parts enter the Jacobian;
//   production wins: chi 6.667, S~ 703.610, r 0.21137, fw 0.14837,
//     J1 -19430.0, J0 +83.32: only J1 nu V enters;
//   no working variable: only the cb2 term, Jacobian 0 (J1 is 0/0 there);
//   nu~ large against S~ kappa^2 d^2: r capped at 10, g 300007, fw
//     (1 + cw3^6)^(1/6) = 2.0051747;
//   fv2 = -1.5465 pushes S~ below 0.3 Omega: S~ = 240.4683 = 0.3 Omega.
TEST(SaSourceTerms, ResidualAndJacobianOfOneCell) {
  struct Case {
    const char* label;
    double nu, d2;
    double source, jac;
  };
  const Case cases[] = {
      {"destruction wins", 2e-4, 2e-6, -3.49941193020999e-11, -1.04013801204771e-06},
      {"production wins", 1e-4, 4e-6, 1.92773535856034e-11, -3.88600546449457e-09},
      {"no working variable", 0.0, 2e-6, 2.6124e-12, 0.0},
      {"r capped at 10", 3e-2, 1e-6, -1.16835702344689e-05, -7.79146230870697e-04},
      {"S~ limited to 0.3 Omega", 5.25e-5, 4e-7, -8.34741364206565e-11, -3.67067358859225e-06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SourceCell s = sourceCell(c.nu, c.d2);
    saSourceTerms(s.reg);
    const Level& l = s.reg.level[0];
    EXPECT_NEAR(l.turbRhs(1, s.p), 5e-10 - c.source, 1e-12 * std::fabs(c.source));
    EXPECT_NEAR(l.turbJac(1, s.p), c.jac, 1e-12 * std::fabs(c.jac));
  }
}

// A row of cells whose destruction term repeats its argument (r capped at
// 10, or nu~ = 0) between cells where it changes: every cell gets bit for bit
// the residual and Jacobian it gets as the only cell of a region.
TEST(SaSourceTerms, RowOfCellsMatchesEachCellAlone) {
  struct CellState {
    double nu, d2;
  };
  const CellState row[] = {{3e-2, 1e-6}, {3e-2, 1e-6}, {2e-4, 2e-6}, {3e-2, 1e-6}, {1e-4, 4e-6},
                           {1e-4, 4e-6}, {0.0, 2e-6},  {0.0, 2e-6},  {4e-2, 1e-6}, {2e-4, 2e-6}};
  const int n = static_cast<int>(std::size(row));
  Region reg = flowRegion(n, 1, 1, boxGrid(1.0, 1.0, 1.0), FlowCase{.flowModel = 1});
  addSpalartAllmaras(reg);
  reg.curLevel = 1;
  Level& l = reg.level[0];
  for (int i = 1; i <= n; ++i) {
    const SourceCell one = sourceCell(row[i - 1].nu, row[i - 1].d2);
    const Level& o = one.reg.level[0];
    const int p = cellIndex(reg, 1, i, 1, 1);
    for (int m = 1; m <= 5; ++m) l.cv(m, p) = o.cv(m, one.p);
    for (int m = 1; m <= 4; ++m) l.tv(m, p) = o.tv(m, one.p);
    for (int m = 1; m <= l.nGrad; ++m) l.grad(m, p) = o.grad(m, one.p);
    for (int m = 1; m <= 3; ++m) l.turbGrad(m, p) = o.turbGrad(m, one.p);
    l.vol(p) = o.vol(one.p);
    l.wallDist(p) = o.wallDist(one.p);
    l.turbVar(1, p) = o.turbVar(1, one.p);
    l.turbRhs(1, p) = o.turbRhs(1, one.p);
  }
  saSourceTerms(reg);
  for (int i = 1; i <= n; ++i) {
    SourceCell one = sourceCell(row[i - 1].nu, row[i - 1].d2);
    saSourceTerms(one.reg);
    const int p = cellIndex(reg, 1, i, 1, 1);
    EXPECT_EQ(l.turbRhs(1, p), one.reg.level[0].turbRhs(1, one.p)) << "cell " << i;
    EXPECT_EQ(l.turbJac(1, p), one.reg.level[0].turbJac(1, one.p)) << "cell " << i;
  }
}

// Where neither limit acts and both parts are stabilising, the Jacobian is
// the derivative of the source with respect to nu~: compare with a central
// difference of the residual.
TEST(SaSourceTerms, JacobianIsTheDerivativeOfTheSource) {
  const double nu = 2e-4, d2 = 2e-6, h = 1e-10;
  auto residual = [&](double n) {
    SourceCell s = sourceCell(n, d2);
    saSourceTerms(s.reg);
    return s.reg.level[0].turbRhs(1, s.p);
  };
  SourceCell s = sourceCell(nu, d2);
  saSourceTerms(s.reg);
  const double jac = s.reg.level[0].turbJac(1, s.p);
  const double derivative = -(residual(nu + h) - residual(nu - h)) / (2.0 * h);
  EXPECT_NEAR(jac, derivative, 1e-6 * std::fabs(jac));
}

// The implicit part is never positive, also where nu~ < 0 (a start solution
// can hold such values): there j1 nu~ changes sign and would otherwise shrink
// the point-implicit divisor vol / (dt CFL alpha) - turbJac below its time
// term, or turn it negative.
TEST(SaSourceTerms, JacobianNeverPositive) {
  const double nus[] = {-3e-2, -5e-4, -1e-4, -2e-5, -1e-7, 0.0, 1e-7, 1e-4, 2e-4, 3e-2};
  const double d2s[] = {1e-10, 4e-7, 2e-6, 1.0};
  for (double nu : nus)
    for (double d2 : d2s) {
      SourceCell s = sourceCell(nu, d2);
      saSourceTerms(s.reg);
      const double jac = s.reg.level[0].turbJac(1, s.p);
      EXPECT_LE(jac, 0.0) << "nu~ " << nu << ", d^2 " << d2;
      EXPECT_TRUE(std::isfinite(jac)) << "nu~ " << nu << ", d^2 " << d2;
    }
}

}  // namespace
}  // namespace vorn::test
