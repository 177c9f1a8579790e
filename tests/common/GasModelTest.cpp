#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "CaseBuilder.h"
#include "GasModel.h"
#include "Routines.h"

namespace vorn {
namespace {

// One cell (linear index 1) with the gas properties in column 0.
struct Cell {
  RealArray gasProps, cv, dv, tv;
  Cell() {
    gasProps.allocate(1, 2, 0, 1);
    cv.allocate(1, 5, 1, 1);
    dv.allocate(1, 6, 1, 1);
    tv.allocate(1, 2, 1, 1);
  }
};

TEST(GasModelTest, PropertiesAndThermodynamicState) {
  Cell c;
  gasProperties(1, 1, 0, 0, 1004.5, 1.4, c.gasProps);
  EXPECT_DOUBLE_EQ(c.gasProps(1, 0), 1004.5);
  EXPECT_NEAR(c.gasProps(2, 0), 28.9697, 5e-5);
  EXPECT_NEAR(UNIVERSAL_GAS_CONSTANT / c.gasProps(2, 0), 287.0, 1e-10);

  const double q[5] = {1.2, 120.0, 0.0, 0.0, 256000.0};
  for (int n = 0; n < 5; ++n) c.cv(n + 1, 1) = q[n];
  thermoVariables(1, 1, 0, 0, c.cv, c.gasProps, c.dv);
  EXPECT_DOUBLE_EQ(c.dv(1, 1), 100.0);
  EXPECT_EQ(c.dv(2, 1), 0.0);
  EXPECT_EQ(c.dv(3, 1), 0.0);
  EXPECT_NEAR(c.dv(5, 1), 1.0e5, 1e-6);
  EXPECT_NEAR(c.dv(4, 1), 290.36, 5e-3);
  EXPECT_NEAR(c.dv(6, 1), 341.57, 5e-3);
  EXPECT_NEAR(c.dv(6, 1), std::sqrt(1.4 * 287.0 * c.dv(4, 1)), 1e-9);
}

// A run of cells gives in each cell bit for bit the values of the cell alone,
// whether the run takes it four at a time or one at a time; runs of several
// lengths and starts, each cell with its own state.
// States of cells 1..n with their own density, velocity and temperature.
RealArray randomStates(int n, unsigned seed) {
  RealArray cv;
  cv.allocate(1, 5, 1, n);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> rho(0.2, 3.0), vel(-300.0, 300.0), t(150.0, 900.0);
  for (int c = 1; c <= n; ++c) {
    const double r = rho(rng), u = vel(rng), v = vel(rng), w = vel(rng);
    cv(1, c) = r;
    cv(2, c) = r * u;
    cv(3, c) = r * v;
    cv(4, c) = r * w;
    cv(5, c) = r * (717.5 * t(rng) + 0.5 * (u * u + v * v + w * w));
  }
  return cv;
}

constexpr std::pair<int, int> kRuns[] = {{1, 13}, {2, 9}, {3, 6}, {5, 7}, {4, 4}};

TEST(GasModelTest, RunOfCellsMatchesEachCellAlone) {
  constexpr int n = 13;
  RealArray gasProps, dv, one;
  gasProps.allocate(1, 2, 0, 1);
  const RealArray cv = randomStates(n, 5u);
  dv.allocate(1, 6, 1, n);
  one.allocate(1, 6, 1, n);
  gasProperties(1, 1, 0, 0, 1004.5, 1.4, gasProps);
  for (int c = 1; c <= n; ++c) thermoVariables(c, c, 0, 0, cv, gasProps, one);
  for (const auto& [first, last] : kRuns) {
    dv.fill(-1.0);
    thermoVariables(first, last, 0, 0, cv, gasProps, dv);
    for (int c = 1; c <= n; ++c)
      for (int m = 1; m <= 6; ++m) {
        if (c >= first && c <= last)
          ASSERT_EQ(dv(m, c), one(m, c)) << first << ".." << last << " cell " << c << " value " << m;
        else
          ASSERT_EQ(dv(m, c), -1.0) << first << ".." << last << " cell " << c;
      }
  }
}

// The update of a run of cells with their variables in one pass gives the
// bits of the update followed by the variables, and leaves the other cells.
TEST(GasModelTest, UpdateWithVariablesMatchesUpdateThenVariables) {
  constexpr int n = 13;
  RealArray gasProps, dv, one;
  gasProps.allocate(1, 2, 0, 1);
  gasProperties(1, 1, 0, 0, 1004.5, 1.4, gasProps);
  const RealArray old = randomStates(n, 7u);
  RealArray inc = randomStates(n, 8u);
  for (double& v : inc.storage()) v *= 0.01;
  RealArray updated = old;
  for (std::size_t m = 0; m < updated.size(); ++m) updated.storage()[m] = old.storage()[m] - inc.storage()[m];
  one.allocate(1, 6, 1, n);
  thermoVariables(1, n, 0, 0, updated, gasProps, one);
  for (const auto& [first, last] : kRuns) {
    RealArray cv = old;
    dv.allocate(1, 6, 1, n);
    dv.fill(-1.0);
    updateWithThermo(last - first + 1, old.at(first), inc.at(first), gasProps, cv.at(first), dv.at(first));
    for (int c = 1; c <= n; ++c) {
      const bool in = c >= first && c <= last;
      for (int m = 1; m <= 5; ++m)
        ASSERT_EQ(cv(m, c), in ? updated(m, c) : old(m, c)) << first << ".." << last << " cell " << c;
      for (int m = 1; m <= 6; ++m)
        ASSERT_EQ(dv(m, c), in ? one(m, c) : -1.0) << first << ".." << last << " cell " << c << " value " << m;
    }
  }
}

double viscosityAt(int model, double t, double refTemp, double suth = 110.4, double visc = 1.0,
                   double* conductivity = nullptr) {
  Cell c;
  c.gasProps(1, 0) = 1004.5;
  c.dv(4, 1) = t;
  c.tv.fill(-1.0);
  laminarViscosity(1, 1, 0, ViscosityLaw{model, visc, refTemp, suth}, 0.72, c.dv, c.gasProps, c.tv);
  if (conductivity) *conductivity = c.tv(2, 1);
  return c.tv(1, 1);
}

TEST(GasModelTest, SutherlandAndFixedLaws) {
  double k = 0.0;
  EXPECT_NEAR(viscosityAt(0, 300.0, 273.15, 110.4, 1.716e-5, &k), 1.8459e-5, 5e-10);
  EXPECT_NEAR(k, 0.025753, 5e-7);
  EXPECT_DOUBLE_EQ(viscosityAt(1, 500.0, 273.15, 110.4, 2.5e-5, &k), 2.5e-5);
  EXPECT_DOUBLE_EQ(k, 2.5e-5 * 1004.5 / 0.72);
  // An unknown law leaves tv alone.
  EXPECT_EQ(viscosityAt(3, 300.0, 273.15), -1.0);
}

TEST(GasModelTest, AntibesLawAboveAndBelowTheSwitchTemperature) {
  struct Case {
    double refTemp, t, ratio, tol;
  };
  const Case cases[] = {
      {300.0, 300.0, 1.0, 1e-12},      {300.0, 120.0, 0.45097, 5e-6},
      {300.0, 119.999999, 0.45097, 5e-6}, {300.0, 100.0, 0.37581, 5e-6},
      // Reference point below 120 K: linear up to 120 K, then Sutherland scaled to meet it.
      {100.0, 100.0, 1.0, 1e-12},      {100.0, 50.0, 0.5, 1e-12},
      {100.0, 120.0, 1.2, 1e-12},      {100.0, 120.000001, 1.2, 1e-6},
      {100.0, 300.0, 1.2 * std::pow(2.5, 1.5) * 230.0 / 410.0, 1e-12},
  };
  for (const Case& c : cases) EXPECT_NEAR(viscosityAt(2, c.t, c.refTemp), c.ratio, c.tol) << c.refTemp << " " << c.t;
  // At a reference temperature of 120 K both forms of the law are the same.
  for (double t : {60.0, 120.0, 200.0, 900.0})
    EXPECT_NEAR(viscosityAt(2, t, 120.0), viscosityAt(2, t, 119.99999999999), 1e-9) << t;
}

TEST(GasModelTest, DependentVariablesOnTheCurrentLevel) {
  Region reg = test::makeRegion(2, 2, 2, 1, 2);
  reg.curLevel = 2;
  reg.cp = 1004.5;
  reg.gamma = 1.4;
  reg.viscModel = 1;
  reg.visc = 2.0e-5;
  Level& l = levelOf(reg, 2);  // one cell and its dummy layer
  const long long c0 = test::firstCell(reg, 2), c1 = test::lastCell(reg, 2);
  l.prlam = 0.72;
  l.gasProps.allocate(1, 2, 0, 1);
  l.cv.allocate(1, 5, c0, c1);
  l.dv.allocate(1, 6, c0, c1);
  l.tv.allocate(1, 2, c0, c1);
  l.tv.fill(-1.0);
  for (long long c = c0; c <= c1; ++c) {
    const double q[5] = {1.2, 120.0, 0.0, 0.0, 256000.0};
    for (int n = 0; n < 5; ++n) l.cv(n + 1, c) = q[n];
  }
  for (int flowModel : {0, 1}) {
    reg.flowModel = flowModel;
    dependentVariables(reg, -1, 2, 1, 1);
    EXPECT_NEAR(l.dv(5, -1), 1.0e5, 1e-6);
    EXPECT_NEAR(l.dv(5, 2), 1.0e5, 1e-6);
    EXPECT_EQ(l.dv(5, 3), 0.0);  // outside first..last
    EXPECT_EQ(l.tv(1, 0), flowModel == 1 ? 2.0e-5 : -1.0);  // Euler regions never get tv
  }
  // first above last writes nothing.
  l.dv.fill(7.0);
  dependentVariables(reg, 2, 1, 1, 1);
  EXPECT_EQ(l.dv(1, 1), 7.0);
}

}  // namespace
}  // namespace vorn
