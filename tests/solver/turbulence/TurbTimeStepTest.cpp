// Local time step, point-implicit scaling and implicit residual smoothing of
// the turbulence equation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CaseBuilder.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// A box of cells 0.5 x 0.25 x 0.2 (face areas Ai 0.05, Aj 0.1, Ak 0.125,
// volume 0.025) with face 1 a slip wall and face 2 a connection; u grows
// with i, so that the dummy cells' own values differ from the boundary cells'.
Global timeStepCase() {
  FlowCase o;
  o.bcType = 0;
  o.flowModel = 1;
  Global g = flowCase(3, 2, 2, boxGrid(0.5, 0.25, 0.2), o);
  Region& reg = regionOf(g, 1);
  reg.visc = 1.8e-5;
  addFacePatches(reg, {BC_SLIPW, BC_CONNECT, BC_FARF, BC_FARF, BC_FARF, BC_FARF});
  addSpalartAllmaras(reg);
  allocateCells(reg, 1, levelOf(reg, 1).smoothCoef, 3);
  setState(reg, 1, [](int i, int, int) { return Prim{1.2, 100.0 * i, 0.0, 0.0, 1e5}; });
  levelOf(reg, 1).turbVar.fill(2.0e-4);
  return g;
}

// Lambda = sum of max(|Vn|, c |S| / 4) over the directions plus
// (2 / sigma) (nu + nu~) / vol (Ai^2 + Aj^2 + Ak^2); tstep = vol / Lambda.
double expectedTimeStep(double u) {
  const double c = std::sqrt(1.4 * 1e5 / 1.2);
  const double ai = 0.05, aj = 0.1, ak = 0.125, vol = 0.025;
  const double lam = std::max(std::abs(u) * ai, 0.25 * c * ai) + 0.25 * c * aj + 0.25 * c * ak +
                     3.0 * (1.8e-5 / 1.2 + 2.0e-4) / vol * (ai * ai + aj * aj + ak * ak);
  return vol / lam;
}

TEST(TurbTimeStep, RadiiAndStepWithDummyCellsByPatchType) {
  Global g = timeStepCase();
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  g.flowType = 0;
  g.deltaT = 1.0;
  turbTimeStep(g, reg);
  const double c = std::sqrt(1.4 * 1e5 / 1.2);
  for (int i = 1; i <= 3; ++i) {
    const int n = cellIndex(reg, 1, i, 2, 1);
    EXPECT_NEAR(l.tstep(n), expectedTimeStep(100.0 * i), 1e-12 * l.tstep(n)) << i;
    EXPECT_NEAR(l.srad(1, n), std::max(100.0 * i, 0.25 * c) * 0.05, 1e-12) << i;
    EXPECT_NEAR(l.srad(2, n), 0.25 * c * 0.1, 1e-12);
  }
  // Behind the wall the boundary cell's values, behind the connection its own.
  const int wall = cellIndex(reg, 1, 0, 2, 1), conn = cellIndex(reg, 1, 4, 2, 1);
  EXPECT_EQ(l.tstep(wall), l.tstep(cellIndex(reg, 1, 1, 2, 1)));
  EXPECT_EQ(l.srad(1, wall), l.srad(1, cellIndex(reg, 1, 1, 2, 1)));
  EXPECT_NEAR(l.tstep(conn), expectedTimeStep(400.0), 1e-12 * l.tstep(conn));
  EXPECT_NEAR(l.srad(1, conn), 400.0 * 0.05, 1e-12);
  // Edge dummy cells take the values of the interior edge cell.
  EXPECT_EQ(l.tstep(cellIndex(reg, 1, 4, 0, 1)), l.tstep(cellIndex(reg, 1, 3, 1, 1)));
  EXPECT_EQ(g.deltaT, 1.0);

  // Time-accurate flow lowers the global step to the smallest local one.
  g.flowType = 1;
  turbTimeStep(g, reg);
  EXPECT_NEAR(g.deltaT, expectedTimeStep(300.0), 1e-12 * g.deltaT);
  g.deltaT = 1e-9;
  turbTimeStep(g, reg);
  EXPECT_EQ(g.deltaT, 1e-9);
}

// A cell without flow, sound or viscosity keeps a finite step vol / 1e-30.
TEST(TurbTimeStep, CellAtRest) {
  Global g = timeStepCase();
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const int n = cellIndex(reg, 1, 2, 1, 1);
  for (int m = 1; m <= 6; ++m) l.dv(m, n) = 0.0;
  l.tv(1, n) = 0.0;
  l.turbVar(1, n) = 0.0;
  saTimeStep(reg);
  EXPECT_EQ(l.tstep(n), 0.025 / 1e-30);
}

// turbRhs / (vol / (tstep f) - turbJac) over the range only; the Jacobian is
// never positive, so the divisor is at least vol / (tstep f).
TEST(TurbPointImplicit, DividesByTheDiagonal) {
  Global g = timeStepCase();
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const int a = cellIndex(reg, 1, 1, 1, 1);
  for (int n = a; n <= a + 2; ++n) {
    l.turbRhs(1, n) = 6.0;
    l.tstep(n) = 0.5;
    l.vol(n) = 2.0;
    l.turbJac(1, n) = n == a ? 0.0 : -2.0;
  }
  turbPointImplicit(reg, a, a + 1, 2.0);
  EXPECT_DOUBLE_EQ(l.turbRhs(1, a), 6.0 / 2.0);
  EXPECT_DOUBLE_EQ(l.turbRhs(1, a + 1), 6.0 / 4.0);
  EXPECT_EQ(l.turbRhs(1, a + 2), 6.0);
  reg.turbModel = 1;
  turbPointImplicit(reg, a, a, 2.0);
  EXPECT_DOUBLE_EQ(l.turbRhs(1, a), 3.0);
}

// e_d = r / (1 + (ratio of the other two radii to lambda_d) / 16) with
// r = sqrt(4 eps + 1), and the coefficient 0.25 (e_d^2 - 1) between 0 and eps.
TEST(TurbSmoothingCoefficients, FromTheSpectralRadii) {
  struct Case {
    double li, lj, lk, eps;
    double ei, ej, ek, tol;
  };
  // Equal radii: e = r / 1.125; with eps 0.8 that is 0.25 (4.2 / 1.265625 - 1).
  const double equal = 0.25 * (4.2 / 1.265625 - 1.0);
  const Case cases[] = {
      {1.0, 1.0, 1.0, 0.8, equal, equal, equal, 1e-15},
      {1.0, 1.0, 1.0, 0.05, 0.0, 0.0, 0.0, 0.0},         // 0.25 (1.2 / 1.265625 - 1) < 0
      {1e6, 1.0, 1.0, 0.8, 0.8, 0.0, 0.0, 1e-6},         // a dominant direction nearly reaches eps
      {1.0, 1.0, 1.0, 0.5, 0.25 * (3.0 / 1.265625 - 1.0), 0.25 * (3.0 / 1.265625 - 1.0),
       0.25 * (3.0 / 1.265625 - 1.0), 1e-15},
  };
  for (const Case& c : cases) {
    Global g = timeStepCase();
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    reg.turbSmoocf = c.eps;
    forEachCell(reg, 1, [&](int, int, int, int n) {
      l.srad(1, n) = c.li;
      l.srad(2, n) = c.lj;
      l.srad(3, n) = c.lk;
    });
    smoothingCoefficients(reg, reg.turbSmoocf, false);
    const int n = cellIndex(reg, 1, 2, 2, 2);
    EXPECT_NEAR(l.smoothCoef(1, n), c.ei, c.tol) << c.li << ' ' << c.eps;
    EXPECT_NEAR(l.smoothCoef(2, n), c.ej, c.tol);
    EXPECT_NEAR(l.smoothCoef(3, n), c.ek, c.tol);
    EXPECT_LE(l.smoothCoef(1, n), c.eps);
  }
}

// (1 + 2 eps_m) y_m - eps_m y_(m-1) - eps_m y_(m+1) along direction dir,
// with zero beyond both ends of each line of interior cells.
std::vector<double> applyLineOperator(const Region& reg, const std::vector<double>& y, int dir) {
  const Level& l = levelOf(reg, 1);
  std::vector<double> out(y.size());
  const int n[3] = {l.icells, l.jcells, l.kcells};
  auto idx = [&](int i, int j, int k) { return static_cast<std::size_t>(i - 1 + n[0] * (j - 1 + n[1] * (k - 1))); };
  for (int k = 1; k <= n[2]; ++k)
    for (int j = 1; j <= n[1]; ++j)
      for (int i = 1; i <= n[0]; ++i) {
        int p[3] = {i, j, k};
        const double eps = l.smoothCoef(dir + 1, cellIndex(reg, 1, i, j, k));
        double v = (1.0 + 2.0 * eps) * y[idx(i, j, k)];
        for (int s : {-1, 1}) {
          p[dir] += s;
          if (p[dir] >= 1 && p[dir] <= n[dir]) v -= eps * y[idx(p[0], p[1], p[2])];
          p[dir] -= s;
        }
        out[idx(i, j, k)] = v;
      }
  return out;
}

// The passes along i, j and k solve the three tridiagonal systems one after
// the other, so applying the operators of k, j and i to the result gives the
// residual back; dummy residuals (cleared by the iteration) stay 0.
TEST(TurbResidualSmoothing, SolvesTheLineSystemsInTurn) {
  Global g = timeStepCase();
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  std::vector<double> rhs;
  l.turbRhs.fill(0.0);
  forEachCell(reg, 1, [&](int i, int j, int k, int n) {
    l.smoothCoef(1, n) = 0.1 * i + 0.05 * j;
    l.smoothCoef(2, n) = 0.3 + 0.1 * k;
    l.smoothCoef(3, n) = 0.2 * j;
    if (isInterior(l, i, j, k)) {
      l.turbRhs(1, n) = std::sin(1.0 + i + 3.0 * j + 7.0 * k);
      rhs.push_back(l.turbRhs(1, n));
    }
  });
  residualSmoothing(reg, kTurbulenceVariables, g.work1);
  std::vector<double> y;
  forEachCell(reg, 1, [&](int i, int j, int k, int n) {
    if (isInterior(l, i, j, k)) {
      y.push_back(l.turbRhs(1, n));
    } else {
      EXPECT_EQ(l.turbRhs(1, n), 0.0);
    }
  });
  const std::vector<double> back = applyLineOperator(reg, applyLineOperator(reg, applyLineOperator(reg, y, 2), 1), 0);
  for (std::size_t m = 0; m < rhs.size(); ++m) EXPECT_NEAR(back[m], rhs[m], 1e-14) << m;
}

// A line of one interior cell is divided by 1 + 2 eps.
TEST(TurbResidualSmoothing, LineOfOneCell) {
  FlowCase o;
  o.flowModel = 1;
  Global g = flowCase(1, 1, 1, boxGrid(1.0, 1.0, 1.0), o);
  Region& reg = regionOf(g, 1);
  addSpalartAllmaras(reg);
  Level& l = levelOf(reg, 1);
  allocateCells(reg, 1, l.smoothCoef, 3);
  const int n = cellIndex(reg, 1, 1, 1, 1);
  l.smoothCoef(1, n) = 0.5;
  l.smoothCoef(2, n) = 0.0;
  l.smoothCoef(3, n) = 1.5;
  l.turbRhs(1, n) = 8.0;
  residualSmoothing(reg, kTurbulenceVariables, g.work1);
  EXPECT_DOUBLE_EQ(l.turbRhs(1, n), 8.0 / 2.0 / 4.0);
}

}  // namespace
}  // namespace vorn::test
