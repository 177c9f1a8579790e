// Implicit residual smoothing of the flow's and the turbulence model's
// increments: the three tridiagonal passes against a direct solve of every
// line, and the smoothing coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "CaseBuilder.h"
#include "IndexHelpers.h"
#include "SmoothingSweep.h"
#include "TimeInt.h"
#include "VariableSet.h"

namespace vorn {
namespace {

// Solves -e_m x_(m-1) + (1 + 2 e_m) x_m - e_m x_(m+1) = r_m, m = 1..n, with
// x_0 = x0 and x_(n+1) = xn1 known, by Gaussian elimination with row pivoting
// on the full matrix.
std::vector<double> solveLine(const std::vector<double>& e, std::vector<double> r, double x0, double xn1) {
  const int n = static_cast<int>(r.size());
  std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
  for (int m = 0; m < n; ++m) {
    a[m][m] = 1.0 + 2.0 * e[m];
    if (m > 0) a[m][m - 1] = -e[m];
    if (m + 1 < n) a[m][m + 1] = -e[m];
  }
  r[0] += e[0] * x0;
  r[n - 1] += e[n - 1] * xn1;
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int q = c + 1; q < n; ++q)
      if (std::abs(a[q][c]) > std::abs(a[p][c])) p = q;
    std::swap(a[c], a[p]);
    std::swap(r[c], r[p]);
    for (int q = c + 1; q < n; ++q) {
      const double f = a[q][c] / a[c][c];
      for (int k = c; k < n; ++k) a[q][k] -= f * a[c][k];
      r[q] -= f * r[c];
    }
  }
  std::vector<double> x(n);
  for (int m = n - 1; m >= 0; --m) {
    double s = r[m];
    for (int k = m + 1; k < n; ++k) s -= a[m][k] * x[k];
    x[m] = s / a[m][m];
  }
  return x;
}

// A region of ni x nj x nk cells with random increments of set (dummy cells
// included) and random smoothing coefficients; with the turbulence set a
// Navier-Stokes region with the model.
Global smoothingCase(int ni, int nj, int nk, unsigned seed, const VariableSet& set = kFlowVariables) {
  const bool turbulent = &set == &kTurbulenceVariables;
  test::FlowCase o;
  if (turbulent) o.flowModel = 1;
  Global g = test::flowCase(ni, nj, nk, test::boxGrid(1.0, 1.0, 1.0), o);
  if (turbulent) test::addSpalartAllmaras(regionOf(g, 1));
  Level& l = levelOf(regionOf(g, 1), 1);
  l.smoothCoef.allocate(1, 3, l.cv.lo2(), l.cv.hi2());
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0), e(0.0, 2.0);
  for (double& v : (l.*set.residual).storage()) v = u(rng);
  for (double& v : l.smoothCoef.storage()) v = e(rng);
  return g;
}

// Applies the three passes line by line with the direct solver.
RealArray directSmoothing(Global& g, const VariableSet& set, bool constantCoef, double eps) {
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const Strides s = cellStrides(reg, 1);
  RealArray x = l.*set.residual;
  const int n[3] = {l.icells, l.jcells, l.kcells};
  for (int d = 0; d < 3; ++d) {
    const int a = (d + 1) % 3, b = (d + 2) % 3;  // the two other directions
    for (int ib = 1; ib <= n[b]; ++ib)
      for (int ia = 1; ia <= n[a]; ++ia) {
        auto cell = [&](int m) {
          int idx[3];
          idx[d] = m;
          idx[a] = ia;
          idx[b] = ib;
          return linearIndex(idx[0], idx[1], idx[2], s);
        };
        std::vector<double> e(n[d]);
        for (int m = 1; m <= n[d]; ++m) e[m - 1] = constantCoef ? eps : l.smoothCoef(d + 1, cell(m));
        for (int c = 1; c <= set.components(l); ++c) {
          std::vector<double> r(n[d]);
          for (int m = 1; m <= n[d]; ++m) r[m - 1] = x(c, cell(m));
          const std::vector<double> sol = solveLine(e, r, x(c, cell(0)), x(c, cell(n[d] + 1)));
          for (int m = 1; m <= n[d]; ++m) x(c, cell(m)) = sol[m - 1];
        }
      }
  }
  return x;
}

struct BoxCase {
  int ni, nj, nk;
  bool constantCoef;
  double eps;
  bool turbulence = false;  // the model's increments instead of the flow's
};

class SmoothingBox : public ::testing::TestWithParam<BoxCase> {};

// Interior cells match the direct solution of the three passes in the order
// i, j, k; the dummy cells keep their values (those at both ends of a line
// enter its first and last equations).
TEST_P(SmoothingBox, MatchesDirectSolveOfEveryLine) {
  const BoxCase bc = GetParam();
  const VariableSet& set = bc.turbulence ? kTurbulenceVariables : kFlowVariables;
  Global g = smoothingCase(bc.ni, bc.nj, bc.nk, 7u + static_cast<unsigned>(bc.ni * 100 + bc.nj * 10 + bc.nk), set);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  RealArray& x = l.*set.residual;
  const RealArray before = x;
  const RealArray expected = directSmoothing(g, set, bc.constantCoef, bc.eps);
  reg.curLevel = 1;
  if (bc.constantCoef)
    smoothCorrections(reg, x, bc.eps, g.work1);
  else
    residualSmoothing(reg, set, g.work1);

  const Box all = cellRangeWithDummies(reg, 1);
  const Strides s = cellStrides(reg, 1);
  for (int k = all.kbeg; k <= all.kend; ++k)
    for (int j = all.jbeg; j <= all.jend; ++j)
      for (int i = all.ibeg; i <= all.iend; ++i) {
        const int n = linearIndex(i, j, k, s);
        const bool interior = i >= 1 && i <= bc.ni && j >= 1 && j <= bc.nj && k >= 1 && k <= bc.nk;
        for (int c = 1; c <= set.components(l); ++c) {
          if (interior)
            ASSERT_NEAR(x(c, n), expected(c, n), 1e-13) << i << " " << j << " " << k << " c" << c;
          else
            ASSERT_EQ(x(c, n), before(c, n)) << "dummy cell " << i << " " << j << " " << k;
        }
      }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SmoothingBox,
                         ::testing::Values(BoxCase{1, 1, 1, false, 0.0},    // x_1 = (R_1 + e (x_0 + x_2)) / (1 + 2e) per pass
                                           BoxCase{7, 1, 1, false, 0.0},    // one line along i
                                           BoxCase{1, 6, 1, false, 0.0},    // along j
                                           BoxCase{1, 1, 5, false, 0.0},    // along k
                                           BoxCase{5, 4, 3, false, 0.0},    // coefficients varying per cell
                                           BoxCase{9, 2, 6, false, 0.0},    //
                                           BoxCase{6, 5, 4, true, 0.75},    // constant coefficient (corrections)
                                           // the model's one component, an odd number of lines in each plane
                                           BoxCase{1, 1, 1, false, 0.0, true}, BoxCase{5, 3, 1, false, 0.0, true},
                                           BoxCase{3, 5, 7, false, 0.0, true}),
                         [](const auto& info) {
                           const BoxCase& b = info.param;
                           return std::to_string(b.ni) + "x" + std::to_string(b.nj) + "x" + std::to_string(b.nk) +
                                  (b.constantCoef ? "Constant" : "") + (b.turbulence ? "Turbulence" : "");
                         });

// The residual smoothing in one sweep over the planes (nothing between the
// passes) gives bit for bit what the three passes one after the other give,
// in every cell, dummy cells included, also with one cell or one plane along
// a direction, with an odd number of lines and with lines and cells that are
// whole fours (8 x 8).
TEST(ResidualSmoothing, OneSweepOverThePlanesMatchesSeparatePasses) {
  for (const std::array<int, 3> n :
       {std::array<int, 3>{5, 4, 3}, {7, 3, 1}, {1, 5, 4}, {3, 1, 6}, {6, 6, 6}, {8, 8, 2}}) {
    SCOPED_TRACE(testing::Message() << n[0] << " x " << n[1] << " x " << n[2]);
    Global g = smoothingCase(n[0], n[1], n[2], 11u + static_cast<unsigned>(n[0] + 10 * n[1] + 100 * n[2]));
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    const RealArray before = l.rhs;
    const smoothing::CellCoefficients coef{&l.smoothCoef};
    smoothing::smoothLevel(reg, l.rhs, coef, g.work1);
    const RealArray oneSweep = l.rhs;
    l.rhs = before;
    int passes = 0;
    smoothing::smoothLevel(reg, l.rhs, coef, g.work1, [&] { ++passes; });
    EXPECT_EQ(passes, 2);
    for (std::size_t m = 0; m < before.storage().size(); ++m)
      ASSERT_EQ(oneSweep.storage()[m], l.rhs.storage()[m]) << "value " << m;
  }
}

// A coefficient of zero everywhere leaves the increments unchanged; the
// result does not depend on what work1 held before.
TEST(ResidualSmoothing, ZeroCoefficientsChangeNothing) {
  Global g = smoothingCase(4, 3, 2, 3u);
  Level& l = levelOf(regionOf(g, 1), 1);
  l.smoothCoef.fill(0.0);
  g.work1.fill(1.0e30);
  const RealArray before = l.rhs;
  residualSmoothing(regionOf(g, 1), kFlowVariables, g.work1);
  EXPECT_EQ(l.rhs.storage(), before.storage());
}

// Coefficients from the spectral radii: equal radii give
// 0.25 ((r / 1.125)^2 - 1) with r = sqrt(1 + 4 smoocf), capped by smoocf and
// floored by 0 in an Euler region.
struct CoefCase {
  const char* name;
  double smoocf;
  double li, lj, lk;
  double ei, ej, ek;
};

class SmoothingCoefficientsEuler : public ::testing::TestWithParam<CoefCase> {};

TEST_P(SmoothingCoefficientsEuler, FromSpectralRadii) {
  const CoefCase c = GetParam();
  Global g = test::flowCase(2, 2, 2, test::boxGrid(1.0, 1.0, 1.0));
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  reg.flowModel = 0;
  reg.smoocf = c.smoocf;
  l.smoothCoef.allocate(1, 3, l.cv.lo2(), l.cv.hi2());
  for (long long n = l.srad.lo2(); n <= l.srad.hi2(); ++n) {
    l.srad(1, n) = c.li;
    l.srad(2, n) = c.lj;
    l.srad(3, n) = c.lk;
  }
  smoothingCoefficients(reg, reg.smoocf, false);
  const long long n = test::cellIndex(reg, 1, 2, 1, 2);
  EXPECT_NEAR(l.smoothCoef(1, n), c.ei, 1e-12);
  EXPECT_NEAR(l.smoothCoef(2, n), c.ej, 1e-12);
  EXPECT_NEAR(l.smoothCoef(3, n), c.ek, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothingCoefficientsEuler,
    ::testing::Values(
        CoefCase{"EqualRadii", 2.0, 5.0, 5.0, 5.0, 1.5277777777777777, 1.5277777777777777, 1.5277777777777777},
        CoefCase{"EqualRadiiLittleSmoothing", 0.1, 1.0, 1.0, 1.0, 0.026543209876543183, 0.026543209876543183,
                 0.026543209876543183},
        CoefCase{"NearlyNoSmoothing", 1e-6, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0},  // coefficients 0
        // r = 3: the dominant direction i is smoothed most
        CoefCase{"DominantDirection", 2.0, 10.0, 1.0, 1.0, 1.9447873799725657, 0.5401234567901234,
                 0.5401234567901234},
        // a direction far below the others gets no smoothing
        CoefCase{"WeakDirection", 0.5, 1.0, 100.0, 100.0, 0.0, 0.41357895086094165, 0.41357895086094165}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cell of rows long enough to be taken several cells at a time gets the
// coefficients of its own radii, bit for bit those of the formula, the floor
// at zero included.
TEST(SmoothingCoefficients, EachCellFromItsOwnRadii) {
  Global g = test::flowCase(7, 3, 2, test::boxGrid(1.0, 1.0, 1.0));
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  reg.flowModel = 0;
  reg.smoocf = 0.6;
  l.smoothCoef.allocate(1, 3, l.cv.lo2(), l.cv.hi2());
  std::mt19937 rng(11u);
  std::uniform_real_distribution<double> radius(0.1, 10.0);
  for (double& v : l.srad.storage()) v = radius(rng);
  smoothingCoefficients(reg, reg.smoocf, false);
  const double r = std::sqrt(1.0 + 4.0 * reg.smoocf);
  auto expected = [&](double ld, double le, double lf) {
    const double t = r / (1.0 + 0.0625 * (le / ld + lf / ld));
    return std::max(std::min(0.25 * (t * t - 1.0), reg.smoocf), 0.0);
  };
  int floored = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 7; ++i) {
        const long long n = test::cellIndex(reg, 1, i, j, k);
        const double li = l.srad(1, n), lj = l.srad(2, n), lk = l.srad(3, n);
        const double e[3] = {expected(li, lj, lk), expected(lj, li, lk), expected(lk, li, lj)};
        for (int d = 0; d < 3; ++d) {
          ASSERT_EQ(l.smoothCoef(d + 1, n), e[d]) << i << " " << j << " " << k << " direction " << d + 1;
          floored += e[d] == 0.0;
        }
      }
  EXPECT_GT(floored, 0);
}

// In a Navier-Stokes region a coefficient is at least the viscous estimate
// 1.25 r / (li + lj + lk) max(4/3, gamma) / rho (mu_L / Pr + mu_T / Pr_t)
// |S_d|^2 / vol, also where the inviscid value is negative. Worked by hand for
// cells of 0.5 x 0.25 x 1 (vol 0.125; |S|^2 0.0625 across i, 0.25 across j,
// 0.015625 across k), radii 2, rho 1.2, mu_L 0.1 (Pr 0.72), mu_T 0.09 (Pr_t 0.9):
//   mu_L / Pr + mu_T / Pr_t = 0.1388889 + 0.1 = 0.2388889
//   r = sqrt(1 + 4e-6) = 1.000002, weight 1.25 r / 6 = 0.2083337
//   gamma 1.4: 1.4 / 1.2 = 1.1666667, f = 1.1666667 * 0.2388889 / 0.125 = 2.2296296,
//              eps = 0.2083337 * 2.2296296 * (0.0625, 0.25, 0.015625) = (0.0290317, 0.1161268, 0.0072579)
//   gamma 1.2: 4/3 / 1.2 = 1.1111111, f = 2.1234568,
//              eps = (0.0276492, 0.1105969, 0.0069123)
TEST(SmoothingCoefficients, NavierStokesFlooredByViscousEstimate) {
  struct Row {
    double gamma;
    double ei, ej, ek;
  };
  for (const Row& row : {Row{1.4, 0.0290316938657, 0.116126775463, 0.00725792346642},
                         Row{1.2, 0.0276492322530, 0.110596929012, 0.00691230806326}}) {
    SCOPED_TRACE(row.gamma);
    Global g = test::flowCase(2, 2, 2, test::boxGrid(0.5, 0.25, 1.0), {.flowModel = 1, .gas = {1004.5, row.gamma}});
    Region& reg = regionOf(g, 1);
    Level& l = levelOf(reg, 1);
    reg.smoocf = 1e-6;
    l.prlam = 0.72;
    l.prturb = 0.9;
    l.nTv = 4;
    l.tvViscIndex = 3;
    l.tvCondIndex = 4;
    test::allocateCells(reg, 1, l.tv, 4);
    test::allocateCells(reg, 1, l.smoothCoef, 3);
    test::setUniform(reg, 1, test::Prim{1.2, 10.0, 0.0, 0.0, 1.0e5});
    for (int n = test::firstCell(reg, 1); n <= test::lastCell(reg, 1); ++n) {
      l.tv(1, n) = 0.1;
      l.tv(3, n) = 0.19;
      for (int d = 1; d <= 3; ++d) l.srad(d, n) = 2.0;
    }
    smoothingCoefficients(reg, reg.smoocf, true);

    const int n = test::cellIndex(reg, 1, 1, 2, 1);
    EXPECT_NEAR(l.smoothCoef(1, n), row.ei, 1e-10 * row.ei);
    EXPECT_NEAR(l.smoothCoef(2, n), row.ej, 1e-10 * row.ej);
    EXPECT_NEAR(l.smoothCoef(3, n), row.ek, 1e-10 * row.ek);
  }
}

}  // namespace
}  // namespace vorn
