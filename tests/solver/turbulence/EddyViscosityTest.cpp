#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Routines.h"
#include "Turbulence.h"
#include "solver/turbulence/TurbRegion.h"

namespace vorn::test {
namespace {

// mu_t = chi^3 / (cv1^3 + chi^3) rho nu~ with chi = rho nu~ / mu, never negative.
TEST(SaEddyViscosity, EddyViscosityOfOneCell) {
  const double mu = 1.5e-5, rho = 1.2, cv1 = 7.1;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* label;
    double nu, lam;
    double muT;
  };
  const Case cases[] = {
      {"chi = cv1 halves rho nu", cv1 * mu / rho, mu, 0.5 * cv1 * mu},
      {"no working variable", 0.0, mu, 0.0},
      {"small negative chi gives a small positive value", -mu / rho, mu, mu / (cv1 * cv1 * cv1 - 1.0)},
      {"chi below -cv1 is cut to zero", -8.0 * mu / rho, mu, 0.0},
      {"undefined chi is cut to zero", 0.0, 0.0, 0.0},
      {"not-a-number working variable", nan, mu, 0.0},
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
    EXPECT_NEAR(tv(4, 5), 0.025 + c.muT / 0.9 * 1000.0, 1e-12);
    EXPECT_GE(tv(3, 5) - c.lam, 0.0);
  }
}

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
  const double muT = 0.5 * 7.1 * 1.5e-5;
  for (const int flag : {0, 1}) {
    tv(1, 1) = 1.5e-5;
    tv(2, 1) = 0.0;
    // Slots 1 and 2 of a region without the effective slots: the laminar values are read first.
    saEddyViscosity(1, 1, flag, 1.0, 7.1 * 7.1 * 7.1, 1, 2, turbVar, cv, gasProps, tv);
    EXPECT_NEAR(tv(2, 1), muT * (flag == 0 ? 1000.0 : 2000.0), 1e-12) << flag;
  }
}

// Only the cells of the range change, and only in a Spalart-Allmaras region.
TEST(TurbEddyViscosity, RangeAndModel) {
  for (const int model : {1, 2}) {
    Region reg = makeTurbRegion(2, 2, 2);
    reg.turbModel = model;
    Level& l = reg.level[0];
    const int first = static_cast<int>(l.tv.lo2());
    const int last = static_cast<int>(l.tv.hi2());
    turbEddyViscosity(reg, first + 3, first + 5);
    for (int c = first; c <= last; ++c) {
      const bool inRange = model == 2 && c >= first + 3 && c <= first + 5;
      if (!inRange) {
        EXPECT_EQ(l.tv(3, c), -1.0) << c;
        continue;
      }
      const double chi = l.turbVar(1, c) * l.cv(1, c) / l.tv(1, c);
      const double muT = chi * chi * chi / (7.1 * 7.1 * 7.1 + chi * chi * chi) * l.cv(1, c) * l.turbVar(1, c);
      EXPECT_NEAR(l.tv(3, c), l.tv(1, c) + muT, 1e-15) << c;
      EXPECT_NEAR(l.tv(4, c), l.tv(2, c) + muT / 0.9 * 1004.5, 1e-12) << c;
    }
  }
}

}  // namespace
}  // namespace vorn::test
