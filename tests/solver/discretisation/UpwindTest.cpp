#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "Precond.h"
#include "Upwind.h"
#include "UpwindKernels.h"

namespace vorn {
namespace {

using Kernel = void (*)(Global&, Region&);

// A region for the upwind scheme: ni x nj x nk cells of size h, the nodes
// displaced by up to +-distortion h in each direction, outflow patches;
// second order, entropy fix 0.05 and limiter 5 against the references of a
// flow near 1.2 kg/m^3, 100 m/s and 1 bar; every stage fully blended.
Global upwindCase(int ni, int nj, int nk, double h, double distortion) {
  Global g = test::flowCase(ni, nj, nk, test::distortedGrid(h, h, h, 2.0 * distortion, 12345), {.bcType = BC_OUTFLOW});
  g.precondCoef = 1.0;
  g.mInfty = 0.1;
  g.limRefDens = 1.2;
  g.limRefVel = 100.0;
  g.limRefPress = 1.0e5;
  g.limRefVol = 1.0;
  Region& reg = regionOf(g, 1);
  reg.discr = 1;
  reg.order = 2;
  reg.entropy = 0.05;
  reg.limfac = 5.0;
  reg.pswOmega = 0.5;
  reg.beta = {1.0, 1.0, 1.0, 1.0, 1.0};
  return g;
}

// Every cell (dummy layers included) at the state q(i, j, k).
void setState(Global& g, const std::function<test::Prim(int, int, int)>& q) { test::setState(regionOf(g, 1), 1, q); }

// Convective spectral radii |S.V| + c |S| of every cell from the mean of its
// two face vectors per direction.
void setSpectralRadii(Global& g) {
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  test::forEachCell(reg, 1, [&](int i, int j, int k, int c) {
    const int n0 = test::nodeIndex(reg, 1, i, j, k);
    const int up[3] = {test::nodeIndex(reg, 1, i + 1, j, k), test::nodeIndex(reg, 1, i, j + 1, k),
                       test::nodeIndex(reg, 1, i, j, k + 1)};
    const RealArray* s[3] = {&l.si, &l.sj, &l.sk};
    for (int d = 0; d < 3; ++d) {
      test::Vec3 m{};
      for (int q = 0; q < 3; ++q) m[q] = 0.5 * ((*s[d])(q + 1, n0) + (*s[d])(q + 1, up[d]));
      const double vs = std::abs(m[0] * l.dv(1, c) + m[1] * l.dv(2, c) + m[2] * l.dv(3, c));
      l.srad(d + 1, c) = vs + l.dv(6, c) * std::sqrt(test::dot(m, m));
    }
  });
}

struct NamedKernel {
  const char* name;
  Kernel run;
};

const NamedKernel kDissipations[] = {
    {"roeDissipation1", roeDissipation1},
    {"roeDissipation2", roeDissipation2},
    {"roeDissipationPrecond1", roeDissipationPrecond1},
    {"roeDissipationPrecond2", roeDissipationPrecond2},
    {"centralDissipationPrecond", centralDissipationPrecond},
    {"centralDissipationPrecondCoarse", centralDissipationPrecondCoarse},
};

TEST(Limiter, SlopeEdgeCases) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double a, b, eps, expected;
  } cases[] = {
      {"linear data, no threshold", 0.3, 0.3, 0.0, 0.3},
      {"linear data, small threshold", -2.0, -2.0, 1e-3, -2.0},
      {"linear data, large threshold", 0.3, 0.3, 1e6, 0.3},
      {"huge threshold: unlimited (2a + b) / 3", 1.0, 0.5, 1e20, (2.0 + 0.5) / 3.0},
      {"no differences, no threshold", 0.0, 0.0, 0.0, 0.0},
      {"flat behind, no threshold", 2.0, 0.0, 0.0, 0.0},
      {"flat ahead, no threshold", 0.0, 2.0, 0.0, 0.0},
      {"flat behind", 2.0, 0.0, 0.5, 2.0 * 0.5 * 2.0 / (2.0 * 4.0 + 3.0 * 0.5)},
      {"flat ahead", 0.0, 2.0, 0.5, 0.5 * 2.0 / (2.0 * 4.0 + 3.0 * 0.5)},
      {"extremum: not clipped to 0", 1.0, -1.0, 0.1, 1.0 * (0.1 - 1.0) / (5.0 + 0.3)},
  };
  for (const Case& t : cases) {
    const double s = limitedSlope(t.a, t.b, t.eps);
    EXPECT_NEAR(s, t.expected, 1e-14 * (1.0 + std::abs(t.expected))) << t.name;
    EXPECT_LT(std::abs(s), inf) << t.name;
  }
}

// Seen from the other side (states exchanged, face vector and grid speed
// reversed) every face kernel of the upwind scheme gives exactly the same
// face values exchanged and the negative flux and dissipation, bit for bit:
// a grid numbered backwards gets the mirrored result.
TEST(UpwindScheme, FaceKernelsAreTheirOwnMirrorImages) {
  std::mt19937_64 rng(35);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto state = [&] {
    return disc::Prim{1.2 * (1.0 + 0.3 * u(rng)), 80.0 * u(rng), 60.0 * u(rng), 40.0 * u(rng), 1.0e5 * (1.0 + 0.3 * u(rng))};
  };
  auto same = [](const double* a, const double* b, double sign) {
    for (int m = 0; m < 5; ++m)
      if (a[m] != sign * b[m]) return false;
    return true;
  };
  for (int trial = 0; trial < 200; ++trial) {
    const double q[4] = {u(rng), u(rng), u(rng), u(rng)};
    const double eps2 = trial % 2 == 0 ? 0.0 : std::abs(u(rng));
    double l, r, lb, rb;
    disc::musclPair(q[0], q[1], q[2], q[3], eps2, l, r);
    disc::musclPair(q[3], q[2], q[1], q[0], eps2, lb, rb);
    EXPECT_EQ(lb, r) << trial;
    EXPECT_EQ(rb, l) << trial;

    const disc::Prim a = state(), b = state();
    const double s[3] = {u(rng), u(rng), u(rng)}, sb[3] = {-s[0], -s[1], -s[2]};
    const double gs = trial % 3 == 0 ? 0.0 : 10.0 * u(rng);
    const double ga = 1.4, gb = 1.3 + 0.1 * std::abs(u(rng));
    double f[5], fb[5];
    disc::averagedFlux(disc::fluxSideOf(a, ga), disc::fluxSideOf(b, gb), s[0], s[1], s[2], gs, f);
    disc::averagedFlux(disc::fluxSideOf(b, gb), disc::fluxSideOf(a, ga), sb[0], sb[1], sb[2], -gs, fb);
    EXPECT_TRUE(same(f, fb, -1.0)) << "averaged flux, trial " << trial;

    const double entropy = trial % 4 == 0 ? 0.0 : 0.3;
    disc::roeFace(a, b, ga, gb, s, gs, entropy, 0.7, f);
    disc::roeFace(b, a, gb, ga, sb, -gs, entropy, 0.7, fb);
    EXPECT_TRUE(same(f, fb, -1.0)) << "Roe dissipation, trial " << trial;

    const disc::PrecondSide pa{a, a.p / (a.rho * 287.0), 1004.5, ga}, pb{b, b.p / (b.rho * 287.0), 1004.5, gb};
    const double dW[5] = {u(rng), u(rng), u(rng), u(rng), u(rng)};
    const double dWb[5] = {-dW[0], -dW[1], -dW[2], -dW[3], -dW[4]};
    disc::roePrecondFace(pa, pb, dW, s, gs, entropy, 0.7, 1.0, 0.1, 0.0, f);
    disc::roePrecondFace(pb, pa, dWb, sb, -gs, entropy, 0.7, 1.0, 0.1, 0.0, fb);
    EXPECT_TRUE(same(f, fb, -1.0)) << "preconditioned Roe dissipation, trial " << trial;
  }
  // The right face value takes the difference across the face as the first
  // argument of the limiter: q = 0, 0, 1, 3 gives 1 - D(1, 2) / 2.
  double l, r;
  disc::musclPair(0.0, 0.0, 1.0, 3.0, 0.0, l, r);
  EXPECT_EQ(l, 0.5 * limitedSlope(1.0, 0.0, 0.0));
  EXPECT_EQ(r, 1.0 - 0.5 * limitedSlope(1.0, 2.0, 0.0));
}

// Several faces at once, one per lane: every lane gives the one-face
// routines' results bit for bit (-0 and +0 told apart), with lanes inside and
// outside the entropy fix's width side by side, a width of 0, moving faces and
// flat data, for two lanes and the widest of the build.
template <typename T>
void checkFaceLanes(std::mt19937_64& rng, double entropy, double gsScale, bool flat, const char* name) {
  constexpr int L = kLanes<T>;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto state = [&] {
    return disc::Prim{1.2 * (1.0 + 0.3 * u(rng)), 80.0 * u(rng), 60.0 * u(rng), 40.0 * u(rng), 1.0e5 * (1.0 + 0.3 * u(rng))};
  };
  auto bits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  disc::Prim q[4][L];
  double n[L][4], gs[L], gammaL[L], gammaR[L], h3[L];
  for (int m = 0; m < L; ++m) {
    for (auto& side : q) side[m] = state();
    if (flat) q[1][m] = q[2][m] = q[3][m] = q[0][m];
    // Lane 0 flows along its face, lane 1 at about the speed of sound across it.
    const double s[3] = {u(rng), u(rng), u(rng)};
    faceNormalOf(s, n[m]);
    if (m < 2) {
      const double along = m == 0 ? 0.0 : 340.0;
      for (int side = 0; side < 4; ++side) {
        q[side][m].u = along * n[m][0] + (m == 0 ? n[m][1] * 50.0 : 0.0);
        q[side][m].v = along * n[m][1] - (m == 0 ? n[m][0] * 50.0 : 0.0);
        q[side][m].w = along * n[m][2];
      }
    }
    gs[m] = gsScale * u(rng);
    gammaL[m] = 1.4;
    gammaR[m] = 1.3 + 0.1 * std::abs(u(rng));
    h3[m] = m % 2 == 0 ? 0.0 : 1.0e-6 * std::abs(u(rng));
  }
  const disc::LimiterThresholds factors{1.0, 2.0e2, 3.0e8};
  auto lanesOf = [&](auto value) {
    T v;
    for (int m = 0; m < L; ++m) v[m] = value(m);
    return v;
  };
  auto primLanes = [&](int side) {
    return disc::PrimLanes<T>{lanesOf([&](int m) { return q[side][m].rho; }), lanesOf([&](int m) { return q[side][m].u; }),
                              lanesOf([&](int m) { return q[side][m].v; }), lanesOf([&](int m) { return q[side][m].w; }),
                              lanesOf([&](int m) { return q[side][m].p; })};
  };
  const T h3l = lanesOf([&](int m) { return h3[m]; });
  const T gl = lanesOf([&](int m) { return gammaL[m]; }), gr = lanesOf([&](int m) { return gammaR[m]; });
  const T fl = lanesOf([&](int m) { return disc::enthalpyFactor(gammaL[m]); });
  const T fr = lanesOf([&](int m) { return disc::enthalpyFactor(gammaR[m]); });
  const T gsl = lanesOf([&](int m) { return gs[m]; });
  disc::PrimLanes<T> left, right;
  disc::musclStateLanes(primLanes(0), primLanes(1), primLanes(2), primLanes(3), factors.rho * h3l, factors.vel * h3l,
                        factors.p * h3l, left, right);
  T flux[5], diss[5];
  disc::averagedFluxLanes(left, right, fl, fr, lanesOf([&](int m) { return n[m][0] * n[m][3]; }),
                          lanesOf([&](int m) { return n[m][1] * n[m][3]; }),
                          lanesOf([&](int m) { return n[m][2] * n[m][3]; }), gsl, flux);
  disc::roeFaceLanes(left, right, gl, gr, fl, fr, lanesOf([&](int m) { return n[m][0]; }),
                     lanesOf([&](int m) { return n[m][1]; }), lanesOf([&](int m) { return n[m][2]; }),
                     lanesOf([&](int m) { return n[m][3]; }), gsl, entropy, 0.7, diss);
  for (int m = 0; m < L; ++m) {
    disc::Prim l, r;
    disc::musclStates(q[0][m], q[1][m], q[2][m], q[3][m], disc::faceThresholds(factors, h3[m]), l, r);
    const double lv[5] = {l.rho, l.u, l.v, l.w, l.p}, rv[5] = {r.rho, r.u, r.v, r.w, r.p};
    const double llv[5] = {left.rho[m], left.u[m], left.v[m], left.w[m], left.p[m]};
    const double rlv[5] = {right.rho[m], right.u[m], right.v[m], right.w[m], right.p[m]};
    double f[5], d[5];
    disc::averagedFlux(disc::fluxSideOfFactor(l, disc::enthalpyFactor(gammaL[m])),
                       disc::fluxSideOfFactor(r, disc::enthalpyFactor(gammaR[m])), n[m][0] * n[m][3],
                       n[m][1] * n[m][3], n[m][2] * n[m][3], gs[m], f);
    disc::roeFaceNormalFactors(l, r, gammaL[m], gammaR[m], disc::enthalpyFactor(gammaL[m]),
                               disc::enthalpyFactor(gammaR[m]), n[m], gs[m], entropy, 0.7, d);
    for (int v = 0; v < 5; ++v) {
      EXPECT_TRUE(bits(llv[v], lv[v]) && bits(rlv[v], rv[v])) << name << ", lane " << m << ", face state " << v;
      EXPECT_TRUE(bits(flux[v][m], f[v])) << name << ", lane " << m << ", flux " << v;
      EXPECT_TRUE(bits(diss[v][m], d[v])) << name << ", lane " << m << ", dissipation " << v;
    }
  }
}

TEST(UpwindScheme, FaceLanesAreTheOneFaceRoutines) {
  struct Case {
    const char* name;
    double entropy, gsScale;
    bool flat;
  } cases[] = {
      {"resting faces", 0.3, 0.0, false},
      {"no entropy fix width", 0.0, 0.0, false},
      {"moving faces", 0.3, 20.0, false},
      {"flat data", 0.3, 5.0, true},
  };
  std::mt19937_64 rng(7);
  for (const Case& t : cases) {
    for (int trial = 0; trial < 50; ++trial) {
      checkFaceLanes<Pair>(rng, t.entropy, t.gsScale, t.flat, t.name);
      checkFaceLanes<Wide>(rng, t.entropy, t.gsScale, t.flat, t.name);
    }
  }
}

TEST(EntropyFix, ContinuousAtItsWidthAndNeverBelowHalf) {
  const double delta = 17.0;
  struct Case {
    const char* name;
    double lambda, width, expected;
  } cases[] = {
      {"outside the width", 40.0, delta, 40.0},
      {"negative outside", -40.0, delta, 40.0},
      {"at the width", delta, delta, delta},
      {"at minus the width", -delta, delta, delta},
      {"zero eigenvalue", 0.0, delta, delta / 2.0},
      {"inside", 8.5, delta, (8.5 * 8.5 + delta * delta) / (2.0 * delta)},
      {"width 0 keeps |lambda|", -3.0, 0.0, 3.0},
      {"width 0, zero eigenvalue", 0.0, 0.0, 0.0},
  };
  for (const Case& t : cases) EXPECT_DOUBLE_EQ(entropyFix(t.lambda, t.width), t.expected) << t.name;
  // Just inside and just outside the width agree to first order in the distance.
  const double h = 1e-7 * delta;
  EXPECT_NEAR(entropyFix(delta - h, delta), entropyFix(delta + h, delta), 4.0 * h);
  for (double x = 0.0; x <= delta; x += delta / 16.0) EXPECT_GE(entropyFix(x, delta), delta / 2.0);
}

// With every dummy layer holding a uniform state, the convective flux balance
// of every cell vanishes on a distorted grid (the face vectors of a cell sum
// to zero) and no dissipation routine adds anything.
TEST(UpwindScheme, UniformStateOnDistortedGridGivesNothing) {
  Global g = upwindCase(4, 3, 5, 0.1, 0.2);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  const test::Prim q{1.1, 80.0, -30.0, 45.0, 9.0e4};
  setState(g, [&](int, int, int) { return q; });
  setSpectralRadii(g);

  const double area = 0.01;
  const double speed = std::sqrt(q.u * q.u + q.v * q.v + q.w * q.w);
  const double scale[5] = {q.rho * speed * area, (q.rho * speed * speed + q.p) * area,
                           (q.rho * speed * speed + q.p) * area, (q.rho * speed * speed + q.p) * area,
                           (l.cv(5, l.cv.lo2()) + q.p) * speed * area};
  const Box in = cellRange(reg, 1);
  for (const NamedKernel& f : {NamedKernel{"upwindFluxes1", upwindFluxes1}, NamedKernel{"upwindFluxes2", upwindFluxes2}}) {
    l.rhs.fill(0.0);
    f.run(g, reg);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i)
          for (int m = 1; m <= 5; ++m)
            ASSERT_NEAR(l.rhs(m, test::cellIndex(reg, 1, i, j, k)), 0.0, 1e-13 * scale[m - 1])
                << f.name << " cell " << i << " " << j << " " << k << " component " << m;
  }
  for (const NamedKernel& f : kDissipations) {
    l.diss.fill(0.0);
    f.run(g, reg);
    for (long long c = l.diss.lo2(); c <= l.diss.hi2(); ++c)
      for (int m = 1; m <= 5; ++m) ASSERT_EQ(l.diss(m, c), 0.0) << f.name << " cell " << c;
  }
}

// A state varying smoothly from cell to cell on a distorted grid.
test::Prim wavyState(int i, int j, int k, double amp) {
  return {1.2 * (1.0 + amp * std::sin(1.3 * i + 0.4 * j)), 120.0 + 60.0 * amp * std::cos(0.9 * j - k),
          -40.0 + 50.0 * amp * std::sin(i + k), 25.0 * (1.0 + amp * std::cos(2.1 * k + i)),
          1.0e5 * (1.0 + amp * std::sin(0.7 * i - 1.1 * j + 0.5 * k))};
}

// The second-order fluxes formed in their own sweep and those the Roe
// dissipation holds for them: the two sweeps group the faces of a line into
// vector lanes differently (lines of 6 and 7 faces here, in lanes and one by
// one), and every cell gets the same residual bit for bit.
TEST(UpwindScheme, OwnSweepAndHeldFacesGiveTheSameFluxes) {
  Global g = upwindCase(7, 7, 3, 0.1, 0.2);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  setState(g, [](int i, int j, int k) { return wavyState(i, j, k, 0.2); });
  setSpectralRadii(g);
  reg.stage = 1;
  l.rhs.fill(0.0);
  upwindFluxes2(g, reg);
  const std::vector<double> own(l.rhs.data(), l.rhs.data() + l.rhs.size());
  l.rhs.fill(0.0);
  l.diss.fill(0.0);
  roeDissipation2(g, reg);
  upwindFluxes2AfterDissipation(g, reg);
  ASSERT_EQ(std::memcmp(own.data(), l.rhs.data(), own.size() * sizeof(double)), 0);
  double total = 0.0;
  for (double v : own) total += std::abs(v);
  EXPECT_GT(total, 0.0);
}

// Every face adds to one cell what it takes from the other: the increments
// sum to zero over all cells; a zero blending factor adds nothing.
TEST(UpwindScheme, DissipationIsConservativeAndScaledByBeta) {
  Global g = upwindCase(4, 3, 3, 0.1, 0.2);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  setState(g, [](int i, int j, int k) { return wavyState(i, j, k, 0.1); });
  setSpectralRadii(g);
  for (const NamedKernel& f : kDissipations) {
    reg.stage = 2;
    reg.beta = {1.0, 0.0, 1.0, 1.0, 1.0};
    l.diss.fill(0.25);
    f.run(g, reg);
    for (long long c = l.diss.lo2(); c <= l.diss.hi2(); ++c)
      for (int m = 1; m <= 5; ++m) ASSERT_EQ(l.diss(m, c), 0.25) << f.name << ": beta 0";

    reg.beta = {1.0, 0.6, 1.0, 1.0, 1.0};
    l.diss.fill(0.0);
    f.run(g, reg);
    for (int m = 1; m <= 5; ++m) {
      double sum = 0.0, size = 0.0;
      for (long long c = l.diss.lo2(); c <= l.diss.hi2(); ++c) {
        sum += l.diss(m, c);
        size += std::abs(l.diss(m, c));
      }
      EXPECT_GT(size, 0.0) << f.name;
      EXPECT_NEAR(sum, 0.0, 1e-13 * size) << f.name << " component " << m;
    }
  }
}

// Data linear along every grid line on a uniform grid reconstructs equal face
// states: the second-order dissipation vanishes, the first-order one does not.
TEST(UpwindScheme, SecondOrderDissipationOfLinearDataVanishes) {
  Global g = upwindCase(4, 4, 3, 0.1, 0.0);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  setState(g, [](int i, int j, int k) {
    return test::Prim{1.2 + 0.02 * i - 0.01 * j + 0.015 * k, 50.0 + 3.0 * i + 2.0 * j, -10.0 + 1.5 * k - j,
                      5.0 + i + k, 1.0e5 + 200.0 * i - 150.0 * j + 100.0 * k};
  });
  const NamedKernel pairs[][2] = {{{"roeDissipation1", roeDissipation1}, {"roeDissipation2", roeDissipation2}},
                                  {{"roeDissipationPrecond1", roeDissipationPrecond1},
                                   {"roeDissipationPrecond2", roeDissipationPrecond2}}};
  for (const auto& pair : pairs) {
    double first = 0.0, second = 0.0;
    for (int o = 0; o < 2; ++o) {
      l.diss.fill(0.0);
      pair[o].run(g, reg);
      double& size = o == 0 ? first : second;
      for (long long c = l.diss.lo2(); c <= l.diss.hi2(); ++c) size = std::max(size, std::abs(l.diss(5, c)));
    }
    EXPECT_GT(first, 1.0) << pair[0].name;
    EXPECT_LT(second, 1e-9 * first) << pair[1].name;
  }
}

// Exact upwinding: in supersonic flow along +i the averaged flux plus the Roe
// dissipation of every i-face is the flux of the upstream cell, so every
// cell's residual is the difference of the i-fluxes of the cell and of its
// upstream neighbour (state constant in j and k).
TEST(UpwindScheme, RoeFluxUpwindsSupersonicFlow) {
  const double h = 0.1;
  Global g = upwindCase(5, 2, 2, h, 0.0);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  setState(g, [](int i, int, int) {
    return test::Prim{1.0 + 0.1 * std::sin(1.0 * i), 600.0 + 10.0 * i, 5.0, -3.0, 1.0e5 * (1.0 + 0.05 * std::cos(i))};
  });
  auto fluxX = [&](long long c, int m) {
    const double u = l.dv(1, c), p = l.dv(5, c);
    return m == 1 ? l.cv(1, c) * u : (m == 2 ? l.cv(2, c) * u + p : (m == 5 ? (l.cv(5, c) + p) * u : l.cv(m, c) * u));
  };
  l.diss.fill(0.0);
  roeDissipation1(g, reg);
  for (long long c = l.rhs.lo2(); c <= l.rhs.hi2(); ++c)
    for (int m = 1; m <= 5; ++m) l.rhs(m, c) = -l.diss(m, c);
  upwindFluxes1(g, reg);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 5; ++i) {
        const long long c = test::cellIndex(reg, 1, i, j, k), up = test::cellIndex(reg, 1, i - 1, j, k);
        for (int m = 1; m <= 5; ++m) {
          const double expected = h * h * (fluxX(c, m) - fluxX(up, m));
          EXPECT_NEAR(l.rhs(m, c), expected, 1e-9 * h * h * std::abs(fluxX(c, m)))
              << "cell " << i << " " << j << " " << k << " component " << m;
        }
      }
}

// Each patch alone adds the mass flux through its faces to its boundary cells
// only, counted positive out of the region; the first dummy layer is the
// outer state and, in second order, linear data gives the face-centre value.
TEST(UpwindScheme, PatchFluxPointsOutOfTheRegionOnEveryFace) {
  const double h = 0.1;
  const int n[3] = {3, 4, 2};
  Global g = upwindCase(n[0], n[1], n[2], h, 0.0);
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  for (int face = 1; face <= 6; ++face) {
    const int axis = (face - 1) / 2;
    const double outward = face % 2 == 1 ? -1.0 : 1.0;
    auto rho = [](double x) { return 1.2 + 0.01 * x; };
    auto vel = [](double x) { return 50.0 + 2.0 * x; };
    setState(g, [&](int i, int j, int k) {
      const int x = axis == 0 ? i : (axis == 1 ? j : k);
      test::Prim q{rho(x), 0.0, 0.0, 0.0, 1.0e5 + 100.0 * x};
      (axis == 0 ? q.u : (axis == 1 ? q.v : q.w)) = vel(x);
      return q;
    });
    const int xb = face % 2 == 1 ? 1 : n[axis];  // boundary cell
    const double xa = xb + outward;              // first dummy layer
    Patch& p = patchOf(l, face);
    for (int order = 1; order <= 2; ++order) {
      l.rhs.fill(0.0);
      upwindPatchFluxes(g, reg, p, order);
      const double xf = 0.5 * (xa + xb);
      const double perArea = order == 1 ? 0.5 * (rho(xa) * vel(xa) + rho(xb) * vel(xb)) : rho(xf) * vel(xf);
      const double expected = outward * perArea * h * h;
      const Box all = cellRangeWithDummies(reg, 1);
      for (int k = all.kbeg; k <= all.kend; ++k)
        for (int j = all.jbeg; j <= all.jend; ++j)
          for (int i = all.ibeg; i <= all.iend; ++i) {
            const int x = axis == 0 ? i : (axis == 1 ? j : k);
            const bool inFace = i >= 1 && i <= n[0] && j >= 1 && j <= n[1] && k >= 1 && k <= n[2] && x == xb;
            const double got = l.rhs(1, test::cellIndex(reg, 1, i, j, k));
            if (inFace)
              EXPECT_NEAR(got, expected, 1e-12 * std::abs(expected)) << "face " << face << " order " << order;
            else
              ASSERT_EQ(got, 0.0) << "face " << face << " order " << order << " cell " << i << " " << j << " " << k;
          }
    }
  }
}

double relativeDifference(Global& g, Kernel a, Kernel b) {
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  l.diss.fill(0.0);
  a(g, reg);
  const RealArray da = l.diss;
  l.diss.fill(0.0);
  b(g, reg);
  double diff = 0.0, size = 0.0;
  for (long long c = l.diss.lo2(); c <= l.diss.hi2(); ++c)
    for (int m = 1; m <= 5; ++m) {
      // Components scaled by their typical magnitude (the energy dominates otherwise).
      const double w = m == 1 ? 1.0 : (m == 5 ? 1.0 / 2.5e5 : 1.0 / 100.0);
      diff += std::pow(w * (l.diss(m, c) - da(m, c)), 2);
      size += std::pow(w * da(m, c), 2);
    }
  return std::sqrt(diff / size);
}

// Without a preconditioning effect (m = 1 everywhere) the preconditioned
// dissipation (Roe or central) differs from the plain one only through the
// inconsistency of the averaged face state, which is of second order in the
// jumps: halving the jumps divides the relative difference by about 4.
TEST(UpwindScheme, PreconditionedDissipationWithoutEffectMatchesPlain) {
  Global g = upwindCase(4, 3, 3, 0.1, 0.2);
  g.precondCoef = 1.0;
  g.mInfty = 1.0;
  struct Pair {
    const char* name;
    Kernel plain, precond;
  } pairs[] = {
      {"Roe, first order", roeDissipation1, roeDissipationPrecond1},
      {"Roe, second order", roeDissipation2, roeDissipationPrecond2},
      {"central, finest level", centralDissipation, centralDissipationPrecond},
  };
  for (const Pair& pair : pairs) {
    double rel[2];
    for (int h = 0; h < 2; ++h) {
      const double amp = h == 0 ? 1e-2 : 0.5e-2;
      setState(g, [&](int i, int j, int k) { return wavyState(i, j, k, amp); });
      setSpectralRadii(g);
      rel[h] = relativeDifference(g, pair.plain, pair.precond);
    }
    EXPECT_LT(rel[0], 1e-4) << pair.name;
    EXPECT_NEAR(rel[0] / rel[1], 4.0, 0.6) << pair.name << ": " << rel[0] << " " << rel[1];
  }
}

// The preconditioned central dissipation with the standard pressure sensor
// (pswitch 0) or the mixed one of weight omega.
RealArray precondCentralDissipation(Global& g, int pswitch, double omega) {
  Region& reg = regionOf(g, 1);
  Level& l = levelOf(reg, 1);
  reg.pswitch = pswitch;
  reg.pswOmega = omega;
  l.diss.fill(0.0);
  centralDissipationPrecond(g, reg);
  return l.diss;
}

TEST(CentralDissipationPrecond, MixedSensorWithFullWeightIsTheStandardSensor) {
  Global g = upwindCase(4, 3, 3, 0.1, 0.2);
  setState(g, [](int i, int j, int k) { return wavyState(i, j, k, 0.1); });
  setSpectralRadii(g);
  const RealArray standard = precondCentralDissipation(g, 0, 0.5);
  const RealArray fullWeight = precondCentralDissipation(g, 1, 1.0);
  for (long long c = standard.lo2(); c <= standard.hi2(); ++c)
    for (int m = 1; m <= 5; ++m) ASSERT_EQ(fullWeight(m, c), standard(m, c));
  const RealArray mixed = precondCentralDissipation(g, 1, 0.3);
  double change = 0.0;
  for (long long c = standard.lo2(); c <= standard.hi2(); ++c) change += std::abs(mixed(1, c) - standard(1, c));
  EXPECT_GT(change, 0.0);
}

// Uniform pressure switches the second differences off with either sensor,
// also with the pure gradient-ratio form (weight 0), whose denominator
// vanishes there: only the fourth differences act and the result is finite.
TEST(CentralDissipationPrecond, UniformPressureWithGradientRatioSensor) {
  Global g = upwindCase(4, 3, 3, 0.1, 0.2);
  setState(g, [](int i, int j, int k) {
    test::Prim q = wavyState(i, j, k, 0.1);
    q.p = 1.0e5;
    return q;
  });
  setSpectralRadii(g);
  const RealArray standard = precondCentralDissipation(g, 0, 0.5);
  const RealArray ratio = precondCentralDissipation(g, 1, 0.0);
  double size = 0.0;
  for (long long c = standard.lo2(); c <= standard.hi2(); ++c)
    for (int m = 1; m <= 5; ++m) {
      ASSERT_EQ(ratio(m, c), standard(m, c));
      size += std::abs(ratio(m, c));
    }
  EXPECT_GT(size, 0.0);
}

}  // namespace
}  // namespace vorn
