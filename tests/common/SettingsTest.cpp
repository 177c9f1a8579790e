#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "CaseBuilder.h"
#include "Routines.h"
#include "TestUtil.h"

namespace vorn {
namespace {

// The stage sets are checked by what a step with them does to the model
// equation dy/dt = lambda y, z = lambda times the step: the amplification
// factor y_n / y_0 as a polynomial in z, its modulus along the imaginary axis
// (central convection) and the negative real axis (dissipation).
using Complex = std::complex<double>;
using Poly = std::vector<double>;  // coefficients of z^0, z^1, ...

Poly operator*(const Poly& a, const Poly& b) {
  Poly r(a.size() + b.size() - 1, 0.0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}
Poly operator+(Poly a, const Poly& b) {
  if (a.size() < b.size()) a.resize(b.size(), 0.0);
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += b[i];
  return a;
}
Poly scaled(double f, Poly a) {
  for (double& c : a) c *= f;
  return a;
}
const Poly kOne = {1.0}, kZ = {0.0, 1.0};

// Multistage step: stage k sets y_k = y_0 + alpha_k z y_{k-1}.
Poly multistagePolynomial(const std::array<double, 5>& alpha, int nStages) {
  Poly y = kOne;
  for (int k = 0; k < nStages; ++k) y = kOne + scaled(alpha[static_cast<std::size_t>(k)], kZ * y);
  return y;
}

// Runge-Kutta step: stages 1..n-1 set y_k = y_0 + alpha_k z y_{k-1}; the last
// one y_n = y_0 + alpha_n (sum over all stages of rkWeight_k z y_{k-1}).
Poly rungeKuttaPolynomial(const Region& reg, int nStages) {
  Poly y = kOne, sum = {0.0};
  for (int k = 0; k < nStages; ++k) {
    const auto sk = static_cast<std::size_t>(k);
    sum = sum + scaled(reg.rkWeight[sk], kZ * y);
    y = k + 1 < nStages ? kOne + scaled(reg.alpha[sk], kZ * y) : kOne + scaled(reg.alpha[sk], sum);
  }
  return y;
}

Complex valueAt(const Poly& p, Complex z) {
  Complex v = 0.0;
  for (auto c = p.rbegin(); c != p.rend(); ++c) v = v * z + *c;
  return v;
}

// One hybrid step for dy/dt = (c + d) y: the convective part c at every
// stage, the dissipative part d at the stages of dissStage, there blended
// with beta into the value of the earlier stages (stage 1 starts afresh).
Complex hybridFactor(const Region& reg, int nStages, Complex c, Complex d) {
  Complex y = 1.0, diss = 0.0;
  for (int k = 0; k < nStages; ++k) {
    const auto sk = static_cast<std::size_t>(k);
    if (k == 0)
      diss = d * y;
    else if (reg.dissStage[sk] != 0)
      diss = reg.beta[sk] * d * y + (1.0 - reg.beta[sk]) * diss;
    y = 1.0 + reg.alpha[sk] * (c * y + diss);
  }
  return y;
}

// The dissipation is evaluated on stage 1 (which starts afresh) and on
// exactly the later stages that give it a weight: evaluated with beta 0 it
// would add nothing, and a weight without evaluation would be lost.
void expectDissipationWhereWeighted(const Region& reg, int nStages) {
  EXPECT_EQ(reg.dissStage[0], 1);
  for (std::size_t k = 1; k < static_cast<std::size_t>(nStages); ++k) {
    EXPECT_EQ(reg.dissStage[k], reg.beta[k] > 0.0 ? 1 : 0) << "stage " << k + 1;
    EXPECT_LE(reg.beta[k], 1.0) << "stage " << k + 1;
  }
}

// Largest modulus of the amplification factor at z = direction * t for t in
// (0, t1].
double largestFactor(const Poly& p, Complex direction, double t1) {
  double m = 0.0;
  for (int n = 1; n <= 4000; ++n) m = std::max(m, std::abs(valueAt(p, direction * (t1 * n / 4000.0))));
  return m;
}

struct StageSet {
  Region reg;
  int nStages = 0;
};

StageSet stageSet(int timedis, int discr, double cfl = 7.0, double smoocf = 0.6, bool multigrid = false) {
  StageSet s;
  s.reg.discr = discr;
  s.reg.cfl = cfl;
  s.reg.smoocf = smoocf;
  s.reg.alpha.fill(-9.0);
  s.reg.rkWeight.fill(-9.0);
  setStageCoefficients(s.reg, s.nStages, timedis, multigrid);
  return s;
}

const Complex kI(0.0, 1.0);

TEST(SetStageCoefficients, HybridSetsAreConsistentAndStableOnTheImaginaryAxis) {
  // The central set is stable up to |z| = 4 (CFL 4), the upwind set to a
  // little above 3.
  struct Case {
    int discr;
    double stableTo, unstableAt;
  };
  const Case cases[] = {{SCHEME_CENTRAL, 3.99, 4.01}, {SCHEME_UPWIND, 3.0, 3.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discr);
    const StageSet s = stageSet(TIMEDIS_HYBRID, c.discr);
    ASSERT_EQ(s.nStages, 5);
    const Poly p = multistagePolynomial(s.reg.alpha, s.nStages);
    ASSERT_EQ(p.size(), 6u);
    // exp(z) = 1 + z + ...: consistent, with a term of every stage.
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_GT(p[5], 0.0);
    EXPECT_LE(largestFactor(p, kI, c.stableTo), 1.0);
    EXPECT_GT(std::abs(valueAt(p, c.unstableAt * kI)), 1.0);
  }
}

TEST(SetStageCoefficients, CentralSetIsSecondOrderAndLeavesOneModeUndamped) {
  const StageSet s = stageSet(TIMEDIS_HYBRID, SCHEME_CENTRAL);
  const Poly p = multistagePolynomial(s.reg.alpha, s.nStages);
  EXPECT_EQ(p[2], 0.5);  // z^2/2 of exp(z)
  // The mode at 2 sqrt(2) i flips its sign from step to step.
  EXPECT_NEAR(valueAt(p, 2.0 * std::sqrt(2.0) * kI).real(), -1.0, 1e-3);
}

TEST(SetStageCoefficients, UpwindSetDampsTheImaginaryAxisToCfl3) {
  const StageSet s = stageSet(TIMEDIS_HYBRID, SCHEME_UPWIND);
  const Poly p = multistagePolynomial(s.reg.alpha, s.nStages);
  // Every mode up to 3, the one the central set leaves alone included.
  for (int n = 1; n <= 300; ++n) EXPECT_LT(std::abs(valueAt(p, n * 0.01 * kI)), 1.0) << n * 0.01;
  EXPECT_LT(std::abs(valueAt(p, 2.0 * std::sqrt(2.0) * kI)), 0.6);
  // The coarse levels keep the central set for its longer reach along the
  // negative real axis, which their second differences need.
  const Poly central = multistagePolynomial(stageSet(TIMEDIS_HYBRID, SCHEME_CENTRAL).reg.alpha, 5);
  EXPECT_LE(largestFactor(central, -1.0, 2.55), 1.0);
  EXPECT_GT(std::abs(valueAt(p, -2.55)), 1.0);
}

TEST(SetStageCoefficients, BlendedDissipationReachesFarAlongTheRealAxis) {
  // The dissipation evaluated at some stages only and blended with the
  // earlier value extends the stable range for the dissipative part to
  // beyond 7, against about 2.5 when it is evaluated afresh on every stage;
  // the step stays consistent (slope 1 at z = 0) in both parts.
  for (const int discr : {SCHEME_CENTRAL, SCHEME_UPWIND}) {
    SCOPED_TRACE(discr);
    const StageSet s = stageSet(TIMEDIS_HYBRID, discr);
    expectDissipationWhereWeighted(s.reg, s.nStages);
    for (int n = 1; n <= 700; ++n)
      EXPECT_LE(std::abs(hybridFactor(s.reg, s.nStages, 0.0, -0.01 * n)), 1.0) << -0.01 * n;
    Region everyStage = s.reg;
    everyStage.dissStage.fill(1);
    everyStage.beta.fill(1.0);
    EXPECT_GT(std::abs(hybridFactor(everyStage, s.nStages, 0.0, -2.7)), 1.0);
    const double eps = 1e-7;
    EXPECT_NEAR(((hybridFactor(s.reg, s.nStages, eps * kI, 0.0) - 1.0) / eps).imag(), 1.0, 1e-6);
    EXPECT_NEAR(((hybridFactor(s.reg, s.nStages, 0.0, -eps) - 1.0) / -eps).real(), 1.0, 1e-6);
    // The hybrid sets leave the weights, the CFL number and the smoothing alone.
    EXPECT_EQ(s.reg.rkWeight[0], -9.0);
    EXPECT_EQ(s.reg.cfl, 7.0);
    EXPECT_EQ(s.reg.smoocf, 0.6);
  }
}

TEST(SetStageCoefficients, ClassicalRungeKuttaIsFourthOrder) {
  for (const int discr : {SCHEME_CENTRAL, SCHEME_UPWIND}) {
    SCOPED_TRACE(discr);
    const StageSet s = stageSet(TIMEDIS_RUNGE_KUTTA, discr);
    ASSERT_EQ(s.nStages, 4);
    // The Taylor series of exp(z) to z^4.
    const Poly p = rungeKuttaPolynomial(s.reg, s.nStages);
    const Poly exp4 = {1.0, 1.0, 0.5, 1.0 / 6.0, 1.0 / 24.0};
    ASSERT_EQ(p.size(), exp4.size());
    for (std::size_t n = 0; n < p.size(); ++n) EXPECT_NEAR(p[n], exp4[n], 1e-15) << "z^" << n;
    // rkFraction is the point in the step that the state after each stage
    // stands for: the stages before the last evaluate dy/dt = f(t) at the
    // start and at these points, and the step integrates t^0..t^3 over it
    // exactly (Simpson's rule); the last stage reaches its end.
    const std::size_t n = 4;
    EXPECT_EQ(s.reg.rkFraction[n - 1], 1.0);
    for (int power = 0; power <= 3; ++power) {
      double integral = 0.0;
      for (std::size_t k = 0; k < n; ++k) {
        const double t = k == 0 ? 0.0 : s.reg.rkFraction[k - 1];
        integral += s.reg.rkWeight[k] * std::pow(t, power);
      }
      EXPECT_NEAR(s.reg.alpha[n - 1] * integral, 1.0 / (power + 1), 1e-15) << "t^" << power;
    }
    for (std::size_t k = 0; k + 1 < n; ++k) EXPECT_EQ(s.reg.alpha[k], s.reg.rkFraction[k]) << k;
    // Dissipation afresh on every stage, unblended: a stage sees convection
    // and dissipation alike.
    expectDissipationWhereWeighted(s.reg, s.nStages);
    const Poly stages = multistagePolynomial(s.reg.alpha, s.nStages);
    for (const Complex z : {Complex(-0.3, 1.1), Complex(-2.0, 0.5)})
      EXPECT_NEAR(std::abs(hybridFactor(s.reg, s.nStages, z + 0.2, -0.2) - valueAt(stages, z)), 0.0, 1e-14);
    EXPECT_EQ(s.reg.alpha[4], -9.0);  // stage 5 is not used
    EXPECT_EQ(s.reg.rkWeight[4], -9.0);
    // No residual smoothing, and the CFL number clipped to the scheme's bound.
    EXPECT_EQ(s.reg.smoocf, -1.0);
    EXPECT_EQ(s.reg.cfl, discr == SCHEME_CENTRAL ? 2.0 : 1.0);
    EXPECT_EQ(rungeKuttaCflBound(s.reg), s.reg.cfl);
    EXPECT_EQ(stageSet(TIMEDIS_RUNGE_KUTTA, discr, 0.8).reg.cfl, 0.8);
  }
}

TEST(SetStageCoefficients, RungeKuttaStepKeepsWithinTheStableRangeOfItsScheme) {
  // Von Neumann symbols of the schemes along a grid line that takes the whole
  // step (z = -CFL s(theta)): the central scheme's i sin(theta) with its
  // fourth differences (1/k4 = 128, no pressure switch) and Roe's first- and
  // second-order (limiter inactive: kappa = 1/3) upwind dissipation. Every
  // mode of its scheme stays within the factor 1 up to more than a third
  // above the bound (the margin that discontinuities need); at 3, the clip
  // of before, some leave it.
  const double k4 = 1.0 / 128.0;
  auto central = [k4](double t) { return Complex(4.0 * k4 * std::pow(1.0 - std::cos(t), 2), std::sin(t)); };
  auto upwind1 = [](double t) { return Complex(1.0 - std::cos(t), std::sin(t)); };
  auto upwind2 = [](double t) {
    return Complex(std::pow(1.0 - std::cos(t), 2) / 3.0, std::sin(t) * (4.0 - std::cos(t)) / 3.0);
  };
  const StageSet rk = stageSet(TIMEDIS_RUNGE_KUTTA, SCHEME_CENTRAL);
  const Poly p = rungeKuttaPolynomial(rk.reg, rk.nStages);
  auto largest = [&p](const auto& symbol, double cfl) {
    double m = 0.0;
    for (int n = 1; n <= 2000; ++n) m = std::max(m, std::abs(valueAt(p, -cfl * symbol(n * 3.141592653589793 / 2000))));
    return m;
  };
  struct Case {
    int discr;
    std::function<Complex(double)> symbol;
  };
  const Case cases[] = {{SCHEME_CENTRAL, central}, {SCHEME_UPWIND, upwind1}, {SCHEME_UPWIND, upwind2}};
  for (const Case& c : cases) {
    Region reg;
    reg.discr = c.discr;
    const double bound = rungeKuttaCflBound(reg);
    EXPECT_LE(largest(c.symbol, 1.35 * bound), 1.0 + 1e-12) << c.discr;
    EXPECT_GT(largest(c.symbol, 3.0), 1.0) << c.discr;
  }
}

TEST(SetStageCoefficients, FinestLevelOfCentralMultigridStepsWithTheUpwindSet) {
  // The finest level of multigrid cycles: the central scheme without
  // residual smoothing steps with the upwind set at any CFL number, which
  // damps the mode its own set leaves alone, scaled down to a step of CFL 2.4
  // at most, so that the highest convective modes of the step fall where the
  // set damps most (at CFL 3.2 the central set ended the cycles in NaN); with
  // smoothing it steps with the unscaled upwind set where the smoothed step's
  // highest convective mode, CFL / sqrt(1 + 4 SMOOCF), is within 2.4. Beyond
  // 2.4 with smoothing, on a single grid or with the upwind scheme it keeps
  // its own set.
  const std::array<double, 5> upwind = stageSet(TIMEDIS_HYBRID, SCHEME_UPWIND).reg.alpha;
  struct Case {
    int timedis, discr;
    double cfl, smoocf;
    bool multigrid;
    double upwindScale;  // 0: the region's own set on the finest level
  };
  const Case cases[] = {
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 3.0, -1.0, true, 0.8},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 2.4, -1.0, true, 1.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 2.0, 0.0, true, 1.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 3.0, -1.0, false, 0.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 3.2, -1.0, true, 2.4 / 3.2},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 4.0, 0.0, true, 0.6},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 3.0, 0.6, true, 1.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 4.0, 0.5, true, 1.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 4.8, 0.75, true, 1.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 5.0, 0.8, true, 0.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 6.0, 0.6, true, 0.0},
      {TIMEDIS_HYBRID, SCHEME_CENTRAL, 4.0, 0.5, false, 0.0},
      {TIMEDIS_HYBRID, SCHEME_UPWIND, 3.0, -1.0, true, 0.0},
      {TIMEDIS_HYBRID, SCHEME_UPWIND, 4.0, 0.5, true, 0.0},
      {TIMEDIS_RUNGE_KUTTA, SCHEME_CENTRAL, 2.0, 0.6, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scheme " << c.timedis << ", discr " << c.discr << ", cfl " << c.cfl
                                      << ", smoocf " << c.smoocf << ", multigrid " << c.multigrid);
    const StageSet s = stageSet(c.timedis, c.discr, c.cfl, c.smoocf, c.multigrid);
    if (c.upwindScale > 0.0) {
      for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(s.reg.alphaFinest[k], upwind[k] * c.upwindScale);
      EXPECT_DOUBLE_EQ(s.reg.cflFinest, c.cfl * c.upwindScale);
      EXPECT_NE(s.reg.alpha, upwind);  // the coarse levels keep the central set
      const Poly p = multistagePolynomial(s.reg.alphaFinest, s.nStages);
      // The mode the central set leaves alone; above CFL 3 the scaled set
      // meets it lower in its range, where it damps less.
      EXPECT_LT(std::abs(valueAt(p, 2.0 * std::sqrt(2.0) * kI)), c.cfl > 3.0 ? 0.7 : 0.6);
      // Every convective mode of the step damped, up to the highest: at the
      // CFL number on the imaginary axis, with smoothing at that of a
      // direction that takes the whole step.
      const double top = c.smoocf > 0.0 ? c.cfl / std::sqrt(1.0 + 4.0 * c.smoocf) : c.cfl;
      for (int n = 1; n <= static_cast<int>(100.0 * top); ++n) EXPECT_LT(std::abs(valueAt(p, n * 0.01 * kI)), 1.0) << n * 0.01;
      // The highest convective mode of the step, at the CFL number on the
      // imaginary axis: at CFL 3 the unscaled set leaves 0.81 of it.
      if (c.smoocf <= 0.0 && c.cfl >= 2.4) {
        EXPECT_LT(std::abs(valueAt(p, c.cfl * kI)), 0.2);
      }
      // With smoothing, that of a direction that takes the whole step: the
      // central set leaves 0.93 of it at CFL 4 with SMOOCF 0.5, this one 0.24.
      if (c.smoocf > 0.0 && top >= 2.3) {
        EXPECT_LT(std::abs(valueAt(p, top * kI)), 0.25) << top;
      }
    } else {
      EXPECT_EQ(s.reg.alphaFinest, s.reg.alpha);
      EXPECT_EQ(s.reg.cflFinest, s.reg.cfl);
    }
  }
}

class DeriveSettings : public ::testing::Test {
 protected:
  test::ErrorStopThrows throws_;
  // Regions of the given sizes, with the defaults stored.
  Global& make(std::vector<test::RegionSpec> regions, int nLevels = 1) {
    g = test::topologyCase(regions, nLevels);
    setDefaults(g);
    return g;
  }
  Global g;
};

TEST_F(DeriveSettings, TurbulenceOnlyInNavierStokesRegions) {
  struct Case {
    std::array<int, 2> flowModel, turbModel;
    std::array<int, 2> turbAfter;
    int turbOn;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {1, 1}, 0},
      {{0, 1}, {2, 2}, {1, 2}, 1},
      {{0, 1}, {2, 1}, {1, 1}, 0},
      {{1, 1}, {1, 1}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    make({{}, {}});
    for (int r = 0; r < 2; ++r) {
      g.regions[r].flowModel = c.flowModel[r];
      g.regions[r].turbModel = c.turbModel[r];
    }
    g.turbOn = 1;
    deriveSettings(g);
    EXPECT_EQ(g.regions[0].turbModel, c.turbAfter[0]);
    EXPECT_EQ(g.regions[1].turbModel, c.turbAfter[1]);
    EXPECT_EQ(g.turbOn, c.turbOn);
  }
}

TEST_F(DeriveSettings, LevelCountsFollowTheModel) {
  make({{}, {}, {}}, 2);
  g.regions[1].flowModel = 1;
  g.regions[2].flowModel = 1;
  g.regions[2].turbModel = 2;
  g.regions[2].movingGrid = 1;
  g.prTurb = 0.85;
  deriveSettings(g);
  struct Expected {
    int nTv, nGrad, viscIndex, condIndex, speedFlag;
  };
  const Expected expected[] = {{0, 0, 1, 2, 0}, {2, 12, 1, 2, 0}, {4, 12, 3, 4, 1}};
  for (int r = 1; r <= 3; ++r)
    for (int l = 1; l <= 2; ++l) {
      const Level& lev = levelOf(regionOf(g, r), l);
      const Expected& e = expected[r - 1];
      EXPECT_EQ(lev.nTv, e.nTv) << r;
      EXPECT_EQ(lev.nGrad, e.nGrad) << r;
      EXPECT_EQ(lev.tvViscIndex, e.viscIndex) << r;
      EXPECT_EQ(lev.tvCondIndex, e.condIndex) << r;
      EXPECT_EQ(lev.gridSpeedFlag, e.speedFlag) << r;
      EXPECT_EQ(lev.nDv, 6);
      EXPECT_EQ(lev.prturb, 0.85);
    }
}

TEST_F(DeriveSettings, EulerRegionLowersViscousForces) {
  make({{}, {}});
  g.regions[1].flowModel = 1;
  g.forcesType = 2;
  deriveSettings(g);
  EXPECT_EQ(g.forcesType, 1);

  make({{}, {}});
  g.regions[0].flowModel = g.regions[1].flowModel = 1;
  g.forcesType = 2;
  deriveSettings(g);
  EXPECT_EQ(g.forcesType, 2);
}

TEST_F(DeriveSettings, TimeScheme) {
  struct Case {
    int flowType, solverType;
    int timedis, timeOrder, nStages;
    double cfl, smoocf;
  };
  const Case cases[] = {
      {0, 1, 1, 0, 5, 7.0, 0.5},   // steady
      {1, 1, 2, 4, 4, 2.0, -1.0},  // explicit time stepping: classical Runge-Kutta
      {1, 2, 1, 2, 5, 7.0, 0.5},   // dual time stepping keeps the hybrid set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flowType * 10 + c.solverType);
    make({{}, {}}, 3);
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.timedis = c.flowType == 1 && c.solverType == 1 ? 2 : 1;
    g.startLevel = g.curLevel = 3;
    g.timeOrder = 3;  // ORDER 3: no time scheme of this system has it
    for (Region& r : g.regions) {
      r.cfl = 7.0;
      r.smoocf = 0.5;
    }
    deriveSettings(g);
    EXPECT_EQ(g.timedis, c.timedis);
    EXPECT_EQ(g.timeOrder, c.timeOrder);
    EXPECT_EQ(g.nStages, c.nStages);
    EXPECT_EQ(g.startLevel, c.flowType == 1 ? 1 : 3);
    EXPECT_EQ(g.curLevel, c.flowType == 1 ? 1 : 3);
    for (const Region& r : g.regions) {
      EXPECT_EQ(r.cfl, c.cfl);
      EXPECT_EQ(r.smoocf, c.smoocf);
      EXPECT_EQ(r.dumcells, 2);
    }
  }
}

TEST_F(DeriveSettings, FinestLevelOfCyclesStepsWithTheDampedSet) {
  // Steady cycles and the inner cycles of dual time stepping alike: the
  // finest level of cycles over more than one level, central scheme, CFL 3,
  // no residual smoothing, steps with the damped set; a single grid or one
  // level keeps the central set.
  struct Case {
    int flowType, solverType, mgCycle, nLevels;
    bool damped;
  };
  const Case cases[] = {
      {0, 1, MG_W_CYCLE, 3, true},
      {1, 2, MG_W_CYCLE, 3, true},
      {1, 2, MG_V_CYCLE, 2, true},
      {1, 2, MG_NONE, 3, false},
      {1, 2, MG_W_CYCLE, 1, false},
      {0, 1, MG_NONE, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flow " << c.flowType << ", solver " << c.solverType << ", cycle "
                                      << c.mgCycle << ", levels " << c.nLevels);
    make({{}}, c.nLevels);
    g.flowType = c.flowType;
    g.solverType = c.solverType;
    g.mgCycle = c.mgCycle;
    for (Region& r : g.regions) {
      r.cfl = 3.0;
      r.smoocf = -1.0;
      r.discr = SCHEME_CENTRAL;
    }
    deriveSettings(g);
    for (const Region& r : g.regions) {
      EXPECT_EQ(r.alphaFinest != r.alpha, c.damped);
      if (c.damped) {
        EXPECT_NEAR(r.alphaFinest[4], 0.8, 1e-15);  // the step of CFL 2.4
      }
    }
  }
}

TEST_F(DeriveSettings, WorkSizes) {
  struct Sizes {
    int work1, work2a, work2b;
    bool operator==(const Sizes&) const = default;
  };
  auto sizesOf = [&](std::vector<test::RegionSpec> regions) {
    make(std::move(regions));
    deriveSettings(g);
    return Sizes{g.work1Size, g.work2Size1, g.work2Size2};
  };
  // The largest region of 64 x 32 x 16 cells: lines of 70 elements, and
  // work1 the size of a square of them.
  EXPECT_EQ(sizesOf({{64, 32, 16, {}}}), (Sizes{4900, 70, 70}));

  // Only the longest line counts, whichever region and direction holds it.
  const Sizes longest = sizesOf({{2, 8, 70, {}}});
  EXPECT_EQ(sizesOf({{64, 32, 16, {}}, {8, 70, 2, {}}}), longest);
  EXPECT_EQ(sizesOf({{70, 8, 2, {}}, {64, 32, 16, {}}}), longest);
  // One element more per cell, and work1 holds the square.
  EXPECT_EQ(longest.work2a, 70 + (70 - 64));
  EXPECT_EQ(longest.work2b, longest.work2a);
  EXPECT_EQ(longest.work1, longest.work2a * longest.work2b);

  // What the users index: a line of nodes with the dummy layers of any region
  // in work2's either extent, a plane of interior nodes in work2.
  make({{64, 32, 16, {}}, {8, 70, 2, {}}});
  deriveSettings(g);
  for (const Region& r : g.regions) {
    const Level& l = levelOf(r, 1);
    for (const int n : {l.icells, l.jcells, l.kcells}) {
      EXPECT_GE(g.work2Size1, n + 2 * r.dumcells + 1);
      EXPECT_GE(g.work2Size2, n + 2 * r.dumcells + 1);
    }
    EXPECT_GE(static_cast<long long>(g.work2Size1) * g.work2Size2,
              static_cast<long long>(l.icells + 1) * (l.jcells + 1));
  }

  make({{64, 32, 16, {}}});
  g.regions[0].cp = 0.0;
  g.cp = 1010.0;
  g.dens = 2.0;
  deriveSettings(g);
  EXPECT_EQ(g.regions[0].cp, 1010.0);
  EXPECT_EQ(g.reNum, ((2.0 * 100.0) * 1.0) / 1.78e-5);

  // Without regions the sizes stay at 1.
  EXPECT_EQ(sizesOf({}), (Sizes{1, 1, 1}));
  EXPECT_EQ(g.turbOn, 0);
}

TEST_F(DeriveSettings, WorkSizeBeyondTheIndexTypeStops) {
  make({{46335, 1, 1, {}}});
  test::Stop s = test::stopOf([&] { deriveSettings(g); });
  EXPECT_EQ(s.code, 10);
  EXPECT_EQ(s.text, "cannot allocate memory.");
}

}  // namespace
}  // namespace vorn
