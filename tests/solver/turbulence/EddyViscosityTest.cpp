#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CaseBuilder.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn::test {
namespace {

// mu_t = chi^3 / (cv1^3 + chi^3) rho nu~ with chi = rho nu~ / mu, never
// negative; the conductivity gains mu_t cp / Pr_t. With mu = 1.5e-5,
// rho = 1.2, cv1 = 7.1 (cv1^3 = 357.911), cp = 1000 and Pr_t = 0.9:
//   chi = cv1:  mu_t = 0.5 cv1 mu = 5.325e-5,
//               k = 0.025 + 5.325e-5 / 0.9 * 1000 = 0.025 + 0.0591666... = 0.0841666...
//   chi = -1:   mu_t = (-1 / 356.911) (-mu) = 1.5e-5 / 356.911 = 4.2027284e-8,
//               k = 0.025 + 4.2027284e-8 / 0.9 * 1000 = 0.025 + 4.6696982e-5 = 0.0250466970.
TEST(SaEddyViscosity, EddyViscosityOfOneCell) {
  const double mu = 1.5e-5, rho = 1.2, cv1 = 7.1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* label;
    double nu, lam;
    double muT, cond;
  };
  const Case cases[] = {
      {"chi = cv1 halves rho nu", cv1 * mu / rho, mu, 5.325e-5, 0.08416666666666667},
      {"no working variable", 0.0, mu, 0.0, 0.025},
      {"small negative chi gives a small positive value", -mu / rho, mu, 4.2027284112846e-8, 0.025046696982348},
      {"chi below -cv1 is cut to zero", -8.0 * mu / rho, mu, 0.0, 0.025},
      {"undefined chi is cut to zero", 0.0, 0.0, 0.0, 0.025},
      {"not-a-number working variable", nan, mu, 0.0, 0.025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RealArray turbVar, cv, gasProps, tv;
    turbVar.allocate(1, 1, 5, 5);
    cv.allocate(1, 5, 5, 5);
    gasProps.allocate(1, 2, 0, 5);
    tv.allocate(1, 4, 5, 5);
    turbVar(1, 5) = c.nu;
    cv(1, 5) = rho;
    tv(1, 5) = c.lam;
    tv(2, 5) = 0.025;
    gasProps(1, 0) = 1000.0;
    gasProps(1, 5) = 2000.0;
    saEddyViscosity(5, 5, 0, 1.0 / 0.9, cv1 * cv1 * cv1, 3, 4, turbVar, cv, gasProps, tv);
    EXPECT_NEAR(tv(3, 5), c.lam + c.muT, 1e-12 * (c.lam + c.muT));
    EXPECT_NEAR(tv(4, 5), c.cond, 1e-13);
  }
}

// chi = cv1: mu_t = 0.5 * 7.1 * 1.5e-5 = 5.325e-5; with Pr_t = 1 the
// conductivity is mu_t cp: 0.05325 with the block's cp of 1000, 0.1065 with
// the cell's 2000.
TEST(SaEddyViscosity, CpPerCellOrForTheBlock) {
  RealArray turbVar, cv, gasProps, tv;
  turbVar.allocate(1, 1, 1, 1);
  cv.allocate(1, 5, 1, 1);
  gasProps.allocate(1, 2, 0, 1);
  tv.allocate(1, 2, 1, 1);
  turbVar(1, 1) = 7.1 * 1.5e-5 / 1.2;
  cv(1, 1) = 1.2;
  gasProps(1, 0) = 1000.0;
  gasProps(1, 1) = 2000.0;
  for (const int flag : {0, 1}) {
    tv(1, 1) = 1.5e-5;
    tv(2, 1) = 0.0;
    // Slots 1 and 2 of a region without the effective slots: the laminar values are read first.
    saEddyViscosity(1, 1, flag, 1.0, 7.1 * 7.1 * 7.1, 1, 2, turbVar, cv, gasProps, tv);
    EXPECT_NEAR(tv(2, 1), flag == 0 ? 0.05325 : 0.1065, 1e-15) << flag;
  }
}

// Only the cells of the range change, and only in a Spalart-Allmaras
// region. The three cells of the range hold rho = 1.2, mu = 1.5e-5,
// k = 0.025 and chi = rho nu~ / mu of cv1, 2 cv1 and 0 (cv1 = 7.1,
// cp = 1004.5, Pr_t = 0.9):
//   chi = cv1:    nu~ = 8.875e-5, mu_t = 1/2 * 1.2 * 8.875e-5 = 5.325e-5,
//                 k = 0.025 + 5.325e-5 / 0.9 * 1004.5 = 0.025 + 0.0594329167
//   chi = 2 cv1:  nu~ = 1.775e-4, mu_t = 8/9 * 1.2 * 1.775e-4 = 1.8933333e-4,
//                 k = 0.025 + 1.8933333e-4 / 0.9 * 1004.5 = 0.025 + 0.2113170370
//   chi = 0:      mu_t = 0.
TEST(TurbEddyViscosity, RangeAndModel) {
  struct Cell {
    double nu;
    double mu, k;  // effective values
  };
  const Cell range[] = {{8.875e-5, 6.825e-5, 0.08443291666666667},
                        {1.775e-4, 2.0433333333333333e-4, 0.23631703703703704},
                        {0.0, 1.5e-5, 0.025}};
  for (const int model : {1, 2}) {
    SCOPED_TRACE(model);
    Region reg = turbulentRegion(2, 2, 2);
    reg.turbModel = model;
    Level& l = reg.level[0];
    const int first = static_cast<int>(l.tv.lo2());
    const int last = static_cast<int>(l.tv.hi2());
    for (int n = 0; n < 3; ++n) {
      const int c = first + 3 + n;
      l.cv(1, c) = 1.2;
      l.turbVar(1, c) = range[n].nu;
      l.tv(1, c) = 1.5e-5;
      l.tv(2, c) = 0.025;
    }
    turbEddyViscosity(reg, first + 3, first + 5);
    for (int c = first; c <= last; ++c) {
      const bool inRange = model == 2 && c >= first + 3 && c <= first + 5;
      if (!inRange) {
        EXPECT_EQ(l.tv(3, c), -1.0) << c;
        EXPECT_EQ(l.tv(4, c), -2.0) << c;
        continue;
      }
      EXPECT_NEAR(l.tv(3, c), range[c - first - 3].mu, 1e-18) << c;
      EXPECT_NEAR(l.tv(4, c), range[c - first - 3].k, 1e-14) << c;
    }
  }
}

}  // namespace
}  // namespace vorn::test
