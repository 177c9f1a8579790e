/*
 * Checks the low-speed preconditioning from the scalar parameter up to the residual of a small
 * flow case. Matrices are flat arrays of 25 stored column by column; gasState() builds a
 * consistent state, and thin wrappers pass it to the matrix and eigenvector routines. Their
 * results are multiplied together and compared with the identity, with closed forms or with a flux
 * Jacobian from finite differences. The residual tests run precondResidual() on a grid and then
 * undo or recompute its result cell by cell from the same wrappers, so the gas and reference Mach
 * number must agree on both sides.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "CaseBuilder.h"
#include "Precond.h"

namespace vorn {
namespace {

using Mat = std::array<double, 25>;

// Forms a b in that order. Element (r, col) sits at r + 5 * col, so row 0 of column 1 is index 5.
// Returning by value lets calls be nested into longer chains.
Mat product(const Mat& a, const Mat& b) {
  Mat c{};
  for (int r = 0; r < 5; ++r)
    for (int col = 0; col < 5; ++col) {
      double s = 0.0;
      for (int k = 0; k < 5; ++k) s += a[r + 5 * k] * b[k + 5 * col];
      c[r + 5 * col] = s;
    }
  return c;
}

// Largest deviation of a b from the identity, each element measured against
// the sum of the magnitudes of its terms (the elements carry mixed units).
double identityError(const Mat& a, const Mat& b) {
  double d = 0.0;
  for (int r = 0; r < 5; ++r)
    for (int col = 0; col < 5; ++col) {
      double s = 0.0, size = 0.0;
      for (int k = 0; k < 5; ++k) {
        s += a[r + 5 * k] * b[k + 5 * col];
        size += std::abs(a[r + 5 * k] * b[k + 5 * col]);
      }
      // Large terms that cancel are forgiven their rounding: an off-diagonal sum of 1e-7 left from
      // terms of 1e5 and -1e5 counts as 5e-13. The floor of 1 avoids a division by zero when all
      // terms vanish.
      d = std::max(d, std::abs(s - (r == col ? 1.0 : 0.0)) / std::max(size, 1.0));
    }
  return d;
}

// An absolute measure: unlike identityError() it makes no allowance for large terms that cancel.
double distanceFromIdentity(const Mat& a) {
  double d = 0.0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) d = std::max(d, std::abs(a[r + 5 * c] - (r == c ? 1.0 : 0.0)));
  return d;
}

// The gas of the states, and of the region the residual is preconditioned in.
const test::Gas kGas;

// A consistent perfect-gas state with everything the matrix routines take.
struct GasState {
  // h is the total enthalpy and q2 the squared speed. rhoP and rhoT are the derivatives of density
  // by pressure at fixed temperature and by temperature at fixed pressure.
  double rho, u, v, w, p, t, c, h, q2, gamma, rhoP, rhoT;
  std::array<double, 5> cons, prim;
};

// Everything follows from density, velocity and pressure through the perfect-gas law, so density
// and pressure must be positive. Callers get derived values that cannot disagree with each other.
GasState gasState(double rho, double u, double v, double w, double p) {
  GasState s{};
  const double r = kGas.r();
  s.gamma = kGas.gamma;
  s.rho = rho;
  s.u = u;
  s.v = v;
  s.w = w;
  s.p = p;
  s.t = p / (rho * r);
  s.c = std::sqrt(s.gamma * p / rho);
  s.q2 = u * u + v * v + w * w;
  s.h = 0.5 * s.q2 + s.gamma / (s.gamma - 1.0) * p / rho;
  // From rho = p / (r T): the pressure derivative is 1 / (r T) = rho / p, and the temperature
  // derivative below is -rho / T.
  s.rhoP = rho / p;
  s.rhoT = -rho / s.t;
  // The last entry is the total energy per volume: rho h - p equals p / (gamma - 1) + 0.5 rho q2.
  s.cons = {rho, rho * u, rho * v, rho * w, rho * s.h - p};
  // The order here is pressure, velocity, temperature, unlike test::Prim, which starts with
  // density and ends with pressure.
  s.prim = {p, u, v, w, s.t};
  return s;
}

// The zero argument switches off the lower bound on the reference speed, leaving the bound from
// kPrec and machRef. The residual tests pass the values of their Global instead of the defaults.
double thetaOf(const GasState& s, double kPrec = 1.0, double machRef = 0.1) {
  return precondParameter(kPrec, machRef, 0.0, s.gamma, s.c, s.q2);
}

// The argument a takes the place of the pressure derivative of density: s.rhoP gives the plain
// dU/dW, while Theta gives the preconditioning matrix Gamma.
Mat transform(const GasState& s, double a) {
  Mat m;
  precondTransformMatrix(s.cons.data(), s.prim.data(), s.h, a, s.rhoT, 0.0, kGas.cp, m.data());
  return m;
}

// Inverts transform() only for the same state and the same a. Mixing the two values of a is how
// the tests build products such as dU/dW Gamma^-1.
Mat inverse(const GasState& s, double a) {
  Mat m;
  precondInverseMatrix(s.cons.data(), s.prim.data(), s.h, s.q2, a, s.rhoT, 0.0, kGas.cp, m.data());
  return m;
}

// n must have unit length. Passing s.rhoP as theta gives the eigenvectors without preconditioning.
Mat rightVectors(const GasState& s, const double* n, double theta) {
  Mat m;
  const double un = n[0] * s.u + n[1] * s.v + n[2] * s.w;
  precondRightEigenvectors(s.rho, s.prim.data(), n, un, s.h, theta, s.rhoP, s.rhoT, 0.0, kGas.cp, m.data());
  return m;
}

// Takes the same n and theta as rightVectors(); the identities tested below hold only for a
// matching pair.
Mat leftVectors(const GasState& s, const double* n, double theta) {
  Mat m;
  const double un = n[0] * s.u + n[1] * s.v + n[2] * s.w;
  precondLeftEigenvectors(s.rho, s.prim.data(), n, un, s.h, theta, s.rhoP, s.rhoT, 0.0, kGas.cp, s.q2,
                          m.data());
  return m;
}

TEST(PrecondParameter, MachNumberBoundsAndCap) {
  const double gam = 1.4, c = 300.0;
  struct Case {
    const char* name;
    // m is the expected squared Mach number after limiting. The larger of the local and
    // reference-speed values is capped at 1, then raised to at least kPrec * machRef^2. With kPrec
    // 2 and machRef 1 that bound is 2 and beats the cap.
    double kPrec, machRef, urMin, mach, m;  // urMin: the lower bound of the reference speed / c
  } cases[] = {
      {"supersonic: capped at 1", 1.0, 0.1, 0.0, 1.5, 1.0},
      {"sonic", 1.0, 0.1, 0.0, 1.0, 1.0},
      {"lower bound above 1 wins", 2.0, 1.0, 0.0, 0.2, 2.0},
      {"at rest: the lower bound", 1.0, 0.1, 0.0, 0.0, 0.01},
      {"Mach 0.05 held at the bound", 1.0, 0.1, 0.0, 0.05, 0.01},
      {"Mach 0.3 uses its own Mach number", 1.0, 0.1, 0.0, 0.3, 0.09},
      {"reference speed bound above the Mach bound", 1.0, 0.1, 0.2, 0.05, 0.04},
      {"reference speed bound below the Mach bound", 1.0, 0.1, 0.05, 0.0, 0.01},
      {"reference speed bound below the local Mach number", 1.0, 0.1, 0.2, 0.3, 0.09},
      {"reference speed bound capped at 1", 1.0, 0.1, 2.0, 0.05, 1.0},
  };
  for (const Case& t : cases) {
    const double q2 = t.mach * t.mach * c * c;
    const double urMin2 = t.urMin * t.urMin * c * c;
    // At m = 1 this is gamma / c^2; at m = 0.01 it is (0.004 + 1) / (0.01 c^2) = 100.4 / c^2, so
    // slow flow gets a much larger Theta.
    const double expected = ((gam - 1.0) * t.m + 1.0) / (t.m * c * c);
    EXPECT_NEAR(precondParameter(t.kPrec, t.machRef, urMin2, gam, c, q2), expected, 1e-14 * expected) << t.name;
  }
  // Without a preconditioning effect Theta is rho / p = gamma / c^2.
  EXPECT_NEAR(precondParameter(1.0, 0.1, 0.0, gam, c, 4.0 * c * c), gam / (c * c), 1e-18);
}

TEST(PrecondMatrices, InverseAndClosedFormProduct) {
  // Slow flow, supersonic flow at about Mach 1.3 and gas at rest. In the supersonic state the cap
  // makes Theta equal to rho / p up to rounding, so Gamma and dU/dW coincide there.
  const GasState states[] = {gasState(1.2, 5.0, -2.0, 1.0, 1.0e5), gasState(0.4, 400.0, 120.0, -80.0, 3.0e4),
                             gasState(2.0, 0.0, 0.0, 0.0, 2.0e5)};
  for (const GasState& s : states) {
    const double theta = thetaOf(s);
    for (double a : {s.rhoP, theta}) {
      EXPECT_LT(identityError(transform(s, a), inverse(s, a)), 1e-11) << "a = " << a;
    }
    // The closed form equals the full product of dU/dW and Gamma^-1 ...
    const Mat m = transform(s, s.rhoP), gInv = inverse(s, theta);
    const Mat full = product(m, gInv);
    Mat closed;
    precondMatrixProduct(s.prim.data(), s.q2, m.data(), gInv.data(), closed.data());
    // The tolerance is relative for large elements and absolute for small ones, since the elements
    // range over many magnitudes.
    for (int e = 0; e < 25; ++e) EXPECT_NEAR(closed[e], full[e], 1e-9 * (1.0 + std::abs(full[e]))) << e;
    // ... and of Gamma and (dU/dW)^-1.
    const Mat gam = transform(s, theta), mInv = inverse(s, s.rhoP);
    const Mat full2 = product(gam, mInv);
    precondMatrixProduct(s.prim.data(), s.q2, gam.data(), mInv.data(), closed.data());
    for (int e = 0; e < 25; ++e) EXPECT_NEAR(closed[e], full2[e], 1e-9 * (1.0 + std::abs(full2[e]))) << e;
  }
}

TEST(PrecondMatrices, MatrixVectorIsColumnMajor) {
  Mat a{};
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) a[matrixIndex5(r, c)] = 10.0 * r + c;
  // Picks out columns 1 and 5. Row 1 must give 11 + 2 * 15 = 41; a row-major reading would give 11
  // + 2 * 51 = 113.
  const double x[5] = {1.0, 0.0, 0.0, 0.0, 2.0};
  double y[5];
  matrixVector5(a.data(), x, y);
  for (int r = 1; r <= 5; ++r) EXPECT_DOUBLE_EQ(y[r - 1], (10.0 * r + 1) + 2.0 * (10.0 * r + 5)) << r;
}

TEST(PrecondEigenvectors, LeftTimesJacobiansTimesRightIsIdentity) {
  const GasState states[] = {gasState(1.2, 5.0, -2.0, 1.0, 1.0e5), gasState(1.2, 60.0, 20.0, -10.0, 1.0e5),
                             gasState(0.4, 400.0, 120.0, -80.0, 3.0e4), gasState(1.0, 0.0, 0.0, 0.0, 1.0e5)};
  // nz completes the unit length: 1 - 0.2304 - 0.36 = 0.4096, so nz = 0.64.
  const double nx = 0.48, ny = -0.6, nz = std::sqrt(1.0 - nx * nx - ny * ny);
  const double normals[][3] = {{1.0, 0.0, 0.0}, {0.0, 0.0, -1.0}, {nx, ny, nz}};
  for (const GasState& s : states) {
    const double theta = thetaOf(s);
    for (const auto& n : normals) {
      // The eigenvectors are scaled so that L dU/dW Gamma^-1 R is the identity. The factors do not
      // commute, so the order matters.
      const Mat chain =
          product(product(product(leftVectors(s, n, theta), transform(s, s.rhoP)), inverse(s, theta)),
                  rightVectors(s, n, theta));
      EXPECT_LT(distanceFromIdentity(chain), 1e-10) << "u = " << s.u << ", n = " << n[0] << " " << n[1];
      // Without preconditioning L is the inverse of R.
      const Mat plain = product(leftVectors(s, n, s.rhoP), rightVectors(s, n, s.rhoP));
      EXPECT_LT(distanceFromIdentity(plain), 1e-10);
    }
  }
  // With preconditioning at low speed L R is not the identity.
  const GasState slow = gasState(1.2, 5.0, -2.0, 1.0, 1.0e5);
  const double n[3] = {1.0, 0.0, 0.0};
  // Shows that the matrices in the middle of the chain matter: if theta had no effect on the
  // vectors, the checks above would pass without testing the preconditioning.
  EXPECT_GT(distanceFromIdentity(product(leftVectors(slow, n, thetaOf(slow)), rightVectors(slow, n, thetaOf(slow)))),
            1e-3);
}

// Inviscid flux through the unit normal n of a conservative state.
std::array<double, 5> normalFlux(const std::array<double, 5>& u, const double* n) {
  const double gam = kGas.gamma;
  const double vx = u[1] / u[0], vy = u[2] / u[0], vz = u[3] / u[0];
  // Pressure is the total energy less the kinetic energy, times gamma - 1.
  const double p = (gam - 1.0) * (u[4] - 0.5 * u[0] * (vx * vx + vy * vy + vz * vz));
  const double vn = vx * n[0] + vy * n[1] + vz * n[2];
  return {u[0] * vn, u[1] * vn + n[0] * p, u[2] * vn + n[1] * p, u[3] * vn + n[2] * p, (u[4] + p) * vn};
}

// R diag(lambda) L is the flux Jacobian dF/dU for the eigenvalues un (three
// times) and un + delta +- c', whatever the preconditioning.
TEST(PrecondEigenvectors, ReassembleTheFluxJacobian) {
  const GasState states[] = {gasState(1.2, 8.0, -3.0, 2.0, 1.0e5), gasState(0.4, 400.0, 120.0, -80.0, 3.0e4)};
  const double n[3] = {0.36, 0.48, 0.8};
  for (const GasState& s : states) {
    for (double theta : {thetaOf(s), s.rhoP}) {
      const double un = n[0] * s.u + n[1] * s.v + n[2] * s.w;
      const double d = theta * s.rho * kGas.cp + s.rhoT;
      const double d0 = s.rhoP * s.rho * kGas.cp + s.rhoT;
      // Without preconditioning theta is rhoP, so d equals d0 and f is 0. Then delta vanishes and
      // c' becomes sqrt(rho cp / d), the ordinary speed of sound.
      const double f = d0 / d - 1.0;
      const double cPrime = 0.5 * std::sqrt(un * un * f * f + 4.0 * s.rho * kGas.cp / d);
      const double delta = 0.5 * un * f;
      const double lambda[5] = {un, un, un, un + delta + cPrime, un + delta - cPrime};
      // Scaling column c by lambda[c] below turns R into R diag(lambda) without a separate matrix.
      Mat rl = rightVectors(s, n, theta);
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) rl[r + 5 * c] *= lambda[c];
      const Mat a = product(rl, leftVectors(s, n, theta));
      for (int c = 0; c < 5; ++c) {
        // The step follows the size of each component: about 0.25 for an energy of 2.5e5, but
        // never under 1e-6, so a zero or small component still gets a usable difference.
        const double step = 1e-6 * std::max(std::abs(s.cons[c]), 1.0);
        std::array<double, 5> up = s.cons, down = s.cons;
        up[c] += step;
        down[c] -= step;
        const auto fu = normalFlux(up, n), fd = normalFlux(down, n);
        for (int r = 0; r < 5; ++r) {
          // Central difference, whose error falls with the square of the step.
          const double exact = (fu[r] - fd[r]) / (2.0 * step);
          EXPECT_NEAR(a[r + 5 * c], exact, 1e-6 * (1.0 + std::abs(exact))) << "row " << r + 1 << " col " << c + 1;
        }
      }
    }
  }
}

TEST(PrecondResidual, InvertsThePreconditioningOfInteriorCellsOnly) {
  // The gas must be kGas, because the check rebuilds each cell's state with gasState().
  Global g = test::flowCase(3, 2, 2, test::boxGrid(0.1, 0.1, 0.1), {.gas = kGas});
  g.precondCoef = 1.0;
  g.mInfty = 0.1;
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  // The speed of sound is near 340, so 10 lies below the Mach bound of 0.1 and 500 is supersonic,
  // where preconditioning drops out.
  for (double speed : {10.0, 500.0}) {
    test::setState(reg, 1, [&](int i, int j, int k) {
      return test::Prim{1.2 + 0.01 * i, speed + j, 3.0 * k, -2.0, 1.0e5 + 50.0 * (i + j)};
    });
    // Component q is of size 10^q, and the tolerances below scale the same way. Dummy cells get
    // values too, so that a write to them can be noticed.
    for (long long c = l.rhs.lo2(); c <= l.rhs.hi2(); ++c)
      for (int q = 1; q <= 5; ++q) l.rhs(q, c) = std::sin(0.7 * c + q) * std::pow(10.0, q);
    const RealArray before = l.rhs;
    // A time ratio of zero leaves out the physical-time term.
    precondResidual(g, reg, 0.0);

    const Box all = cellRangeWithDummies(reg, 1);
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const long long c = test::cellIndex(reg, 1, i, j, k);
          const bool interior = i >= 1 && i <= 3 && j >= 1 && j <= 2 && k >= 1 && k <= 2;
          // Dummy cells must keep their exact bits.
          if (!interior) {
            for (int q = 1; q <= 5; ++q) ASSERT_EQ(l.rhs(q, c), before(q, c));
            continue;
          }
          // Gamma (dU/dW)^-1 brings the preconditioned residual back.
          const GasState s = gasState(l.cv(1, c), l.dv(1, c), l.dv(2, c), l.dv(3, c), l.dv(5, c));
          const double theta = thetaOf(s, g.precondCoef, g.mInfty);
          const Mat back = product(transform(s, theta), inverse(s, s.rhoP));
          double x[5], y[5];
          for (int q = 0; q < 5; ++q) x[q] = l.rhs(q + 1, c);
          matrixVector5(back.data(), x, y);
          for (int q = 0; q < 5; ++q)
            EXPECT_NEAR(y[q], before(q + 1, c), 1e-9 * std::pow(10.0, q + 1)) << "speed " << speed;
          // Supersonic cells have no preconditioning: rhs unchanged.
          if (speed > s.c) {
            for (int q = 0; q < 5; ++q) EXPECT_NEAR(l.rhs(q + 1, c), before(q + 1, c), 1e-9 * std::pow(10.0, q + 1));
          }
        }
  }
}

// x = A^-1 b by Gaussian elimination with partial pivoting (A column by column).
std::array<double, 5> solve5(Mat a, std::array<double, 5> b) {
  // Both arguments are copies, so the elimination can work in place. The matrix must not be
  // singular, since the pivot is used as a divisor.
  for (int col = 0; col < 5; ++col) {
    int piv = col;
    for (int r = col + 1; r < 5; ++r)
      if (std::abs(a[r + 5 * col]) > std::abs(a[piv + 5 * col])) piv = r;
    // Swaps whole rows of a, and b with them, so the equations stay paired; when the pivot is
    // already in place the swap changes nothing.
    for (int c = 0; c < 5; ++c) std::swap(a[col + 5 * c], a[piv + 5 * c]);
    std::swap(b[col], b[piv]);
    for (int r = col + 1; r < 5; ++r) {
      // The factor is stored first because the loop below clears the element it is computed from.
      const double f = a[r + 5 * col] / a[col + 5 * col];
      for (int c = col; c < 5; ++c) a[r + 5 * c] -= f * a[col + 5 * c];
      b[r] -= f * b[col];
    }
  }
  std::array<double, 5> x{};
  // Back substitution from the last row, so every x[c] it uses is already known.
  for (int r = 4; r >= 0; --r) {
    double s = b[r];
    for (int c = r + 1; c < 5; ++c) s -= a[r + 5 * c] * x[c];
    x[r] = s / a[r + 5 * r];
  }
  return x;
}

// In dual time stepping the pseudo-time step takes the physical-time term
// x dU/dW point-implicitly, x = timeRatio times the cell's time step: the
// residual becomes (1 + x) dU/dW (Gamma + x dU/dW)^-1 rhs, from the
// preconditioned form at x = 0 to the plain residual as x grows.
TEST(PrecondResidual, TakesThePhysicalTimeTermIntoTheMatrix) {
  Global g = test::flowCase(2, 2, 1, test::boxGrid(0.1, 0.1, 0.1), {.gas = kGas});
  g.precondCoef = 1.0;
  // The cells move at about Mach 0.03, below this bound, so Theta comes from the bound and differs
  // clearly from rho / p.
  g.mInfty = 0.05;
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  test::setState(reg, 1, [](int i, int j, int) {
    return test::Prim{1.2 + 0.01 * i, 8.0 + j, -3.0, 2.0 * i, 1.0e5 + 50.0 * (i + j)};
  });
  const struct {
    const char* name;
    double timeRatio;
  } cases[] = {{"no physical-time term", 0.0}, {"moderate", 2.0e4}, {"large", 1.0e9}};
  for (const auto& t : cases) {
    for (long long c = l.rhs.lo2(); c <= l.rhs.hi2(); ++c) {
      // Set before the call because x is formed from each cell's own step; at "large" it runs from
      // 1e4 to 2e4.
      l.tstep(c) = 1.0e-5 * (1.0 + 0.5 * static_cast<double>(c % 3));  // x from 0.2 to 0.4 at "moderate"
      for (int q = 1; q <= 5; ++q) l.rhs(q, c) = std::cos(0.3 * c + q) * std::pow(10.0, q);
    }
    const RealArray before = l.rhs;
    precondResidual(g, reg, t.timeRatio);
    for (int k = 1; k <= 1; ++k)
      for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 2; ++i) {
          const long long c = test::cellIndex(reg, 1, i, j, k);
          const GasState s = gasState(l.cv(1, c), l.dv(1, c), l.dv(2, c), l.dv(3, c), l.dv(5, c));
          const double x = t.timeRatio * l.tstep(c);
          const Mat m = transform(s, s.rhoP), gam = transform(s, thetaOf(s, g.precondCoef, g.mInfty));
          Mat a;
          // Gamma + x dU/dW, which is Gamma alone at x = 0 and is dominated by the second term
          // when x is large.
          for (int e = 0; e < 25; ++e) a[e] = gam[e] + x * m[e];
          std::array<double, 5> r{};
          for (int q = 0; q < 5; ++q) r[q] = before(q + 1, c);
          // Solving the system directly keeps the expected value independent of the inverse matrix
          // routines.
          const std::array<double, 5> y = solve5(a, r);
          for (int q = 0; q < 5; ++q) {
            double expected = 0.0;
            // The factor 1 + x restores the size of the residual: for large x, y is close to the
            // plain solution divided by x, and (1 + x) / x tends to 1.
            for (int e = 0; e < 5; ++e) expected += (1.0 + x) * m[q + 5 * e] * y[e];
            EXPECT_NEAR(l.rhs(q + 1, c), expected, 1e-9 * std::pow(10.0, q + 1))
                << t.name << ", cell " << i << " " << j << ", component " << q + 1;
          }
        }
  }
}

}  // namespace
}  // namespace vorn
