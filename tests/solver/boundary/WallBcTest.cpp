// Wall boundaries and the convective flux through wall-type patches, on a
// Cartesian region with a non-uniform state; each case is run on a minimum
// face (1) and a maximum face (6) so that both orientations are covered.
#include <gtest/gtest.h>

#include <cmath>

#include "CaseBuilder.h"
#include "Discretisation.h"
#include "PatchFaces.h"
#include "Routines.h"
#include "WallBc.h"

namespace vorn {
namespace {

using test::conservative;
using test::Vec3;

constexpr double kDx = 0.1, kDy = 0.2, kDz = 0.15;
constexpr double kR = 287.0;  // gas constant of the test gas (cp 1004.5, gamma 1.4)

// Density, velocity and pressure vary linearly over the region.
test::Prim state(const Vec3& x) {
  return {1.2 + 0.8 * x[0] - 0.3 * x[2], 30.0 + 50.0 * x[1], -12.0 + 40.0 * x[2], 8.0 - 20.0 * x[0],
          1.0e5 + 2.0e4 * x[0] + 1.5e4 * x[2]};
}

// Region 4 x 3 x 3 whose patch on `face` has type `type` (the others are farfield).
struct WallCase {
  Global g;
  Patch* patch = nullptr;
  int face = 0;
  WallCase(int face_, int type, int flowModel = 0)
      : g(test::flowCase(4, 3, 3, test::affineGrid({Vec3{kDx, 0, 0}, Vec3{0, kDy, 0}, Vec3{0, 0, kDz}}),
                         {.flowModel = flowModel})),
        face(face_) {
    patch = &lv().patch[static_cast<std::size_t>(face - 1)];
    patch->bcType = type;
    patch->nBcSwitch = 1;
    patch->bcSwitch.allocate(1, 1);
    test::setStateAt(reg(), 1, state);
  }
  Region& reg() { return regionOf(g, 1); }
  Level& lv() { return levelOf(reg(), 1); }
  Box box() { return patchCellRange(reg(), *patch, 1); }
  Step step() { return faceStep(*patch); }
  // Boundary cell (i, j, k) moved by n inward steps (n < 0: dummy layer -n).
  long long cell(int i, int j, int k, int n) {
    const Step s = step();
    return test::cellIndex(reg(), 1, i + n * s.di, j + n * s.dj, k + n * s.dk);
  }
  double q(int m, long long c) { return lv().cv(m, c); }
  // One value set for the whole patch, its switch kept.
  void values(std::initializer_list<double> v) { test::setBcValues(*patch, v, patch->bcSwitch(1)); }
  template <typename F>
  void forFaces(F f) {
    const Box b = box();
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) f(i, j, k);
  }
  // Outward face vector of the face of boundary cell (i, j, k).
  Vec3 outward(int i, int j, int k) {
    const PatchFaces pf = patchFaces(reg(), *patch, 1);
    const long long n = pf.face(i, j, k);
    return {pf.sign * (*pf.s)(1, n), pf.sign * (*pf.s)(2, n), pf.sign * (*pf.s)(3, n)};
  }
};

void expectState(WallCase& w, long long c, const std::array<double, 5>& expected, const char* what) {
  for (int m = 1; m <= 5; ++m)
    EXPECT_NEAR(w.q(m, c), expected[static_cast<std::size_t>(m - 1)],
                1e-11 * std::fabs(expected[static_cast<std::size_t>(m - 1)]) + 1e-12)
        << what << " component " << m;
  // Dependent variables refreshed with the new state.
  EXPECT_NEAR(w.lv().dv(1, c), w.q(2, c) / w.q(1, c), 1e-9) << what;
}

std::array<double, 5> linearExtrapolation(WallCase& w, long long a, long long b) {
  std::array<double, 5> r;
  for (int m = 1; m <= 5; ++m) r[static_cast<std::size_t>(m - 1)] = 2.0 * w.q(m, a) - w.q(m, b);
  return r;
}

std::array<double, 5> copyOf(WallCase& w, long long a) {
  std::array<double, 5> r;
  for (int m = 1; m <= 5; ++m) r[static_cast<std::size_t>(m - 1)] = w.q(m, a);
  return r;
}

TEST(WallBc, SlipWallExtrapolationLimits) {
  enum Preset { LINEAR, EXACT, FAR_OFF };
  struct Row {
    int extrapol;
    double maxChange;
    Preset preset;
    bool extrapolated;
  };
  const Row rows[] = {
      {0, 10.0, LINEAR, false},  // copy whenever EXTRAPOL is off
      {1, 0.5, LINEAR, true},    // small change: extrapolated
      {1, 0.0, EXACT, true},     // MAXCHANGE 0: only an unchanged extrapolation passes
      {1, 0.0, LINEAR, false},   // ... the linear state differs from it in the last bits
      {1, 0.5, FAR_OFF, false},  // the dummy cell's density would change by more than half: copy
  };
  for (const int face : {1, 6})
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "face " << face << " extrapol " << row.extrapol << " maxChange "
                                      << row.maxChange << " preset " << row.preset);
      WallCase w(face, BC_SLIPW);
      w.patch->bcSwitch(1) = row.extrapol;
      w.patch->maxChange = row.maxChange;
      // The linear state already holds the extrapolated values in the dummy layers.
      if (row.preset == FAR_OFF)
        w.forFaces([&](int i, int j, int k) {
          for (int l = 1; l <= 2; ++l) w.lv().cv(1, w.cell(i, j, k, -l)) *= 2.5;
        });
      if (row.preset == EXACT)
        w.forFaces([&](int i, int j, int k) {
          for (int l = 1; l <= 2; ++l) {
            const long long d = w.cell(i, j, k, -l);
            for (int m : {1, 5})
              w.lv().cv(m, d) = 2.0 * w.q(m, w.cell(i, j, k, 1 - l)) - w.q(m, w.cell(i, j, k, 2 - l));
          }
        });
      std::vector<std::array<double, 5>> expected;
      w.forFaces([&](int i, int j, int k) {
        // Layer 1 from the boundary cell and the next one; layer 2 from layer 1 and the boundary cell.
        const auto l1 = row.extrapolated ? linearExtrapolation(w, w.cell(i, j, k, 0), w.cell(i, j, k, 1))
                                         : copyOf(w, w.cell(i, j, k, 0));
        expected.push_back(l1);
        std::array<double, 5> l2;
        for (int m = 0; m < 5; ++m)
          l2[static_cast<std::size_t>(m)] =
              row.extrapolated ? 2.0 * l1[static_cast<std::size_t>(m)] - w.q(m + 1, w.cell(i, j, k, 0))
                               : l1[static_cast<std::size_t>(m)];
        expected.push_back(l2);
      });
      bcSlipWall(w.reg(), *w.patch, 1);
      std::size_t n = 0;
      w.forFaces([&](int i, int j, int k) {
        expectState(w, w.cell(i, j, k, -1), expected[n++], "layer 1");
        expectState(w, w.cell(i, j, k, -2), expected[n++], "layer 2");
      });
      if (row.extrapolated) {
        // Not a copy: the state varies across the wall.
        const long long c = w.cell(w.box().ibeg, w.box().jbeg, w.box().kbeg, 0);
        EXPECT_NE(w.q(1, w.cell(w.box().ibeg, w.box().jbeg, w.box().kbeg, -1)), w.q(1, c));
      }
    }
}

TEST(WallBc, NoslipWallStates) {
  const double tWall = 350.0;
  const Vec3 wallVelocity = {3.0, -4.0, 1.5};
  struct Row {
    bool adiabatic, moving;
  };
  for (const int face : {1, 6})
    for (const Row row : {Row{true, false}, Row{false, false}, Row{true, true}, Row{false, true}}) {
      SCOPED_TRACE(testing::Message() << "face " << face << " adiabatic " << row.adiabatic << " moving "
                                      << row.moving);
      WallCase w(face, BC_NOSLIP, 1);
      w.patch->bcSwitch(1) = row.adiabatic ? 1 : 0;
      if (!row.adiabatic) w.values({tWall});
      Global& g = w.g;
      Vec3 uw = {0.0, 0.0, 0.0};
      if (row.moving) {
        // Every node moved by the wall velocity over the last time step.
        w.reg().movingGrid = 1;
        g.deltaT = 0.01;
        Level& lv = w.lv();
        lv.xyzOld.allocate(1, 3, lv.xyz.lo2(), lv.xyz.hi2());
        for (long long n = lv.xyz.lo2(); n <= lv.xyz.hi2(); ++n)
          for (int d = 1; d <= 3; ++d)
            lv.xyzOld(d, n) = lv.xyz(d, n) - wallVelocity[static_cast<std::size_t>(d - 1)] * g.deltaT;
        uw = wallVelocity;
      }
      std::vector<std::array<double, 5>> mirror;
      std::vector<double> tBoundary, pBoundary;
      w.forFaces([&](int i, int j, int k) {
        mirror.push_back(copyOf(w, w.cell(i, j, k, 0)));
        mirror.push_back(copyOf(w, w.cell(i, j, k, 1)));
        tBoundary.push_back(w.lv().dv(4, w.cell(i, j, k, 0)));
        pBoundary.push_back(w.lv().dv(5, w.cell(i, j, k, 0)));
      });
      bcNoslipWall(g, w.reg(), *w.patch, 1);
      std::size_t n = 0;
      w.forFaces([&](int i, int j, int k) {
        for (int layer = 1; layer <= 2; ++layer) {
          const auto& m = mirror[2 * n + static_cast<std::size_t>(layer - 1)];
          const long long d = w.cell(i, j, k, -layer);
          if (row.adiabatic) {
            expectState(w, d,
                        {m[0], 2.0 * m[0] * uw[0] - m[1], 2.0 * m[0] * uw[1] - m[2], 2.0 * m[0] * uw[2] - m[3], m[4]},
                        "adiabatic");
          } else {
            const double t = layer == 1 ? 2.0 * tWall - tBoundary[n]
                                        : 2.0 * w.lv().dv(4, w.cell(i, j, k, -1)) - tBoundary[n];
            const double rho = pBoundary[n] / (kR * t);
            const double um = m[1] / m[0], vm = m[2] / m[0], wm = m[3] / m[0];
            expectState(w, d,
                        {rho, rho * (2.0 * uw[0] - um), rho * (2.0 * uw[1] - vm), rho * (2.0 * uw[2] - wm),
                         pBoundary[n] / 0.4 + 0.5 * rho * (um * um + vm * vm + wm * wm)},
                        "isothermal");
            // At rest the dummy cell has the boundary pressure and the wall temperature between
            // it and the boundary cell. (A moving wall's energy keeps the mirror cell's kinetic
            // energy, so there these hold only approximately.)
            if (!row.moving) {
              EXPECT_NEAR(w.lv().dv(5, d), pBoundary[n], 1e-9 * pBoundary[n]);
              if (layer == 1) {
                EXPECT_NEAR(w.lv().dv(4, d), 2.0 * tWall - tBoundary[n], 1e-9 * tWall);
              }
            }
          }
        }
        ++n;
      });
    }
}

TEST(WallBc, InjectionState) {
  const double p = 1.0e5, temp = 300.0, cp = 1004.5, molMass = 8314.3 / kR;
  const double rho = p / (kR * temp);
  const double flux[3] = {1.0, -2.0, 0.5};
  struct Row {
    int distrib;
    double mfRate;
  };
  for (const Row row : {Row{0, 2.0}, Row{0, -2.0}, Row{1, 2.0}}) {
    SCOPED_TRACE(testing::Message() << "distrib " << row.distrib << " mfRate " << row.mfRate);
    const Vec3 n = {0.6, 0.0, 0.8};
    InjectionState s;
    bcInjectionState(row.distrib, row.mfRate, temp, flux, n[0], n[1], n[2], cp, molMass, p, s);
    EXPECT_NEAR(s.rho, rho, 1e-12);
    EXPECT_EQ(s.p, p);
    // Normal velocity: into the region (against the outward normal) for a positive mass flux.
    EXPECT_NEAR(s.un, -row.mfRate / rho * n[0], 1e-12);
    EXPECT_NEAR(s.vn, 0.0, 1e-12);
    EXPECT_NEAR(s.wn, -row.mfRate / rho * n[2], 1e-12);
    const Vec3 m = row.distrib == 0 ? Vec3{rho * s.un, rho * s.vn, rho * s.wn} : Vec3{flux[0], flux[1], flux[2]};
    EXPECT_NEAR(s.rhoU, m[0], 1e-12);
    EXPECT_NEAR(s.rhoV, m[1], 1e-12);
    EXPECT_NEAR(s.rhoW, m[2], 1e-12);
    EXPECT_NEAR(s.rhoE, p / 0.4 + 0.5 * test::dot(m, m) / rho, 1e-9);
  }
}

TEST(WallBc, InjectionDummyLayers) {
  const double mfRate = 3.0, temp = 320.0;
  struct Row {
    int flowModel;
    double temp;
    int extrapol;
    double maxChange;
  };
  const Row rows[] = {
      {1, temp, 0, 0.0},   // injected state in layer 1
      {1, temp, 1, 0.5},   // dummy and boundary cell average to the injected state
      {1, temp, 1, 1e-3},  // boundary temperature too far from the injection temperature: injected state
      {0, temp, 0, 0.0},   // Euler: injected state in layer 1 as well
      {1, 0.0, 1, 0.5},    // closed face, Navier-Stokes: resting adiabatic wall
      {0, 0.0, 1, 0.5},    // closed face, Euler: slip wall
  };
  for (const int face : {1, 6})
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "face " << face << " flowModel " << row.flowModel << " temp " << row.temp
                                      << " extrapol " << row.extrapol << " maxChange " << row.maxChange);
      WallCase w(face, BC_INJECT, row.flowModel);
      w.patch->bcSwitch(1) = row.extrapol;
      w.patch->maxChange = row.maxChange;
      w.values({mfRate, row.temp, 0.0, 0.0, 0.0});

      // What a slip wall would give, from an identical case.
      WallCase slip(face, BC_SLIPW, row.flowModel);
      slip.patch->bcSwitch(1) = row.extrapol;
      slip.patch->maxChange = row.maxChange;
      bcSlipWall(slip.reg(), *slip.patch, 1);

      std::vector<std::array<double, 5>> before;
      w.forFaces([&](int i, int j, int k) {
        before.push_back(copyOf(w, w.cell(i, j, k, 0)));
        before.push_back(copyOf(w, w.cell(i, j, k, 1)));
      });
      bcInjection(w.reg(), *w.patch, 1);
      std::size_t n = 0;
      w.forFaces([&](int i, int j, int k) {
        const auto& qb = before[2 * n];
        const auto& qm2 = before[2 * n + 1];
        const long long d1 = w.cell(i, j, k, -1), d2 = w.cell(i, j, k, -2);
        if (row.temp > 0.0) {
          const Vec3 s = w.outward(i, j, k);
          const double area = std::sqrt(test::dot(s, s));
          const double pb = w.lv().dv(5, w.cell(i, j, k, 0));
          const double rho = pb / (kR * row.temp);
          const double f = mfRate / rho / area;
          const Vec3 u = {-f * s[0], -f * s[1], -f * s[2]};
          const std::array<double, 5> qs = {rho, rho * u[0], rho * u[1], rho * u[2],
                                            pb / 0.4 + 0.5 * rho * test::dot(u, u)};
          const double tb = w.lv().dv(4, w.cell(i, j, k, 0));
          const bool mean = row.extrapol == 1 && std::fabs(tb - row.temp) <= row.temp * row.maxChange;
          std::array<double, 5> e1;
          for (std::size_t m = 0; m < 5; ++m) e1[m] = mean ? 2.0 * qs[m] - qb[m] : qs[m];
          expectState(w, d1, e1, "layer 1");
          if (row.flowModel == 1) {
            std::array<double, 5> e2;
            for (std::size_t m = 0; m < 5; ++m) e2[m] = 2.0 * e1[m] - qb[m];
            expectState(w, d2, e2, "layer 2");
          }
        } else if (row.flowModel == 1) {
          expectState(w, d1, {qb[0], -qb[1], -qb[2], -qb[3], qb[4]}, "layer 1");
          expectState(w, d2, {qm2[0], -qm2[1], -qm2[2], -qm2[3], qm2[4]}, "layer 2");
        } else {
          expectState(w, d1, copyOf(slip, d1), "layer 1");
          expectState(w, d2, copyOf(slip, d2), "layer 2");
        }
        ++n;
      });
    }
}

// Distributed values: each face reads its own value set (first in-face
// index fastest); here the faces of the first in-face column are closed.
TEST(WallBc, InjectionDistributedFaces) {
  WallCase w(6, BC_INJECT, 1);  // face 6: in-face pair (i, j), N1 = 4, N2 = 3
  Patch& p = *w.patch;
  p.bcSwitch(1) = 0;
  p.distrib = 1;
  p.nBcVar = 5;
  const int n1 = 4, n2 = 3;
  p.bcValues.allocate(1, 5, -n1, n1 * (n2 - 1) - 1);
  for (int b = 0; b < n2; ++b)
    for (int a = 0; a < n1; ++a) {
      const long long col = a + static_cast<long long>(b - 1) * n1;
      p.bcValues(1, col) = 1.0 + a + 10.0 * b;
      p.bcValues(2, col) = a == 0 ? 0.0 : 300.0;
    }
  w.g.nLevels = 1;
  bcInjectionMassFlux(w.g, w.reg());
  bcInjection(w.reg(), p, 1);
  const double pb = w.lv().dv(5, w.cell(3, 2, 3, 0));
  // Face (i 3, j 2): mass flux 1 + 2 + 10 along -z (the outward normal of face 6 is +z).
  EXPECT_NEAR(p.bcValues(5, 2 + 0 * n1), -13.0, 1e-12);
  EXPECT_NEAR(p.bcValues(3, 2), 0.0, 1e-12);
  const long long d = w.cell(3, 2, 3, -1);
  EXPECT_NEAR(w.q(4, d), -13.0, 1e-12);
  EXPECT_NEAR(w.q(1, d), pb / (kR * 300.0), 1e-12);
  // Face (i 1, j 2) is closed: resting adiabatic mirror.
  const long long c = w.cell(1, 2, 3, 0), dc = w.cell(1, 2, 3, -1);
  EXPECT_EQ(w.q(1, dc), w.q(1, c));
  EXPECT_EQ(w.q(4, dc), -w.q(4, c));
}

TEST(WallBc, InjectionMassFluxVectors) {
  for (const int distrib : {0, 1}) {
    WallCase w(2, BC_INJECT);  // face 2: outward normal +x, in-face pair (j, k)
    Patch& p = *w.patch;
    if (distrib == 0) {
      w.values({2.5, 300.0, 7.0, 7.0, 7.0});
    } else {
      p.distrib = 1;
      p.nBcVar = 5;
      p.bcValues.allocate(1, 5, -3, 3 * 2 - 1);
      for (long long c = -3; c <= 5; ++c) {
        p.bcValues(1, c) = 0.5 * static_cast<double>(c);
        p.bcValues(2, c) = 300.0;
      }
    }
    w.g.nLevels = 1;
    bcInjectionMassFlux(w.g, w.reg());
    for (long long c = p.bcValues.lo2(); c <= p.bcValues.hi2(); ++c) {
      const double expected = distrib == 0 ? 0.0 : -p.bcValues(1, c);
      EXPECT_NEAR(p.bcValues(3, c), expected, 1e-12) << c;
      EXPECT_NEAR(p.bcValues(4, c), 0.0, 1e-12) << c;
      EXPECT_NEAR(p.bcValues(5, c), 0.0, 1e-12) << c;
    }
  }
}

TEST(WallPatchFluxes, FacePressureByType) {
  enum Pressure { NONE, EXTRAPOLATED, BOUNDARY, MEAN_DUMMY };
  struct Row {
    int type, flowModel;
    Pressure pressure;
  };
  const Row rows[] = {
      {BC_SLIPW, 0, EXTRAPOLATED}, {BC_NOSLIP, 1, BOUNDARY}, {BC_SYMMETRY, 0, MEAN_DUMMY},
      {BC_INJECT, 0, EXTRAPOLATED},  // closed injection face (temperature 0), Euler
      {BC_INJECT, 1, BOUNDARY},      // the same, Navier-Stokes
      {BC_INFLOW, 0, NONE},        {BC_OUTFLOW, 0, NONE},       {BC_CONNECT, 0, NONE},
      {BC_FARF, 0, NONE},          {BC_PERIODIC, 0, NONE},      {BC_ROTPERIODIC, 0, NONE},
      {BC_SINGULAR, 0, NONE},
  };
  for (const int face : {1, 6})
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "face " << face << " type " << row.type << " flowModel " << row.flowModel);
      WallCase w(face, row.type, row.flowModel);
      if (row.type == BC_INJECT) w.values({2.0, 0.0, 0.0, 0.0, 0.0});
      w.lv().rhs.fill(1.0);
      wallPatchFluxes(w.g, w.reg(), *w.patch);
      w.forFaces([&](int i, int j, int k) {
        const long long b = w.cell(i, j, k, 0);
        const double p1 = w.lv().dv(5, b);
        const double p2 = w.lv().dv(5, w.cell(i, j, k, 1));
        const double pd = w.lv().dv(5, w.cell(i, j, k, -1));
        double pf = 0.0;
        switch (row.pressure) {
          case EXTRAPOLATED: pf = (3.0 * p1 - p2) * 0.5; break;
          case BOUNDARY: pf = p1; break;
          case MEAN_DUMMY: pf = (pd + p1) * 0.5; break;
          case NONE: break;
        }
        const Vec3 s = w.outward(i, j, k);
        EXPECT_EQ(w.lv().rhs(1, b), 1.0);
        EXPECT_EQ(w.lv().rhs(5, b), 1.0);  // static grid: no pressure work
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(w.lv().rhs(d + 2, b), 1.0 + pf * s[static_cast<std::size_t>(d)], 1e-9);
      });
    }
}

TEST(WallPatchFluxes, InjectionFaceFlux) {
  const double temp = 310.0;
  for (const int face : {1, 6})
    for (const double mfRate : {2.0, -2.0, 0.0}) {
      SCOPED_TRACE(testing::Message() << "face " << face << " mfRate " << mfRate);
      WallCase w(face, BC_INJECT, 1);
      w.values({mfRate, temp, 0.0, 0.0, 0.0});
      w.lv().rhs.fill(0.0);
      wallPatchFluxes(w.g, w.reg(), *w.patch);
      w.forFaces([&](int i, int j, int k) {
        const long long b = w.cell(i, j, k, 0);
        const double p1 = w.lv().dv(5, b);
        const Vec3 s = w.outward(i, j, k);
        const double area = std::sqrt(test::dot(s, s));
        const double rho = p1 / (kR * temp);
        const Vec3 u = {-mfRate / rho * s[0] / area, -mfRate / rho * s[1] / area, -mfRate / rho * s[2] / area};
        const double v = test::dot(u, s);
        // Mass: -mfRate |S| (a positive rate brings mass in, a negative one takes it out).
        EXPECT_NEAR(w.lv().rhs(1, b), -mfRate * area, 1e-12);
        for (std::size_t d = 0; d < 3; ++d)
          EXPECT_NEAR(w.lv().rhs(static_cast<int>(d) + 2, b), rho * u[d] * v + p1 * s[d], 1e-9);
        EXPECT_NEAR(w.lv().rhs(5, b), (p1 / 0.4 + 0.5 * rho * test::dot(u, u) + p1) * v, 1e-6);
      });
    }
}

}  // namespace
}  // namespace vorn
