// Wall boundaries and the convective flux through wall-type patches, on a
// Cartesian region with a non-uniform state; each case is run on a minimum
// face (1) and a maximum face (6) so that both orientations are covered. The
// last tests check what the flux routines make of the wall states: the
// normal derivative of the viscous fluxes at walls and symmetry planes, and
// no dissipation through walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Boundary.h"
#include "CaseBuilder.h"
#include "Discretisation.h"
#include "PatchFaces.h"
#include "Routines.h"
#include "Upwind.h"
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
  // moved: the grid of a moving region has moved in this run; before its
  // first motion (the refill at start-up: no step taken, deltaT 0, no old
  // nodes) the wall rests.
  struct Row {
    bool adiabatic, moving, moved;
  };
  for (const int face : {1, 6})
    for (const Row row : {Row{true, false, false}, Row{false, false, false}, Row{true, true, true},
                          Row{false, true, true}, Row{true, true, false}, Row{false, true, false}}) {
      SCOPED_TRACE(testing::Message() << "face " << face << " adiabatic " << row.adiabatic << " moving "
                                      << row.moving << " moved " << row.moved);
      WallCase w(face, BC_NOSLIP, 1);
      w.patch->bcSwitch(1) = row.adiabatic ? 1 : 0;
      if (!row.adiabatic) w.values({tWall});
      Global& g = w.g;
      Vec3 uw = {0.0, 0.0, 0.0};
      if (row.moving) {
        w.reg().movingGrid = 1;
        Level& lv = w.lv();
        lv.xyzOld.allocate(1, 3, lv.xyz.lo2(), lv.xyz.hi2());
      }
      if (row.moved) {
        // Every node moved by the wall velocity over the last time step.
        g.deltaT = 0.01;
        Level& lv = w.lv();
        lv.gridMoves = 1;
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
            if (!row.moved) {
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

// ---- Face gradient and dissipation at wall faces --------------------------------

// A region of 4 x 4 x 4 cells on level 1 and 2 x 2 x 2 on level 2 over the
// box 0.4 x 0.8 x 0.6, Cartesian, with flat dummy layers as the solver's
// start-up leaves them: the dummy nodes repeat the nearest boundary node, so
// the centres of the first dummy cells lie on the boundary faces. Farfield
// patches, except `type` on `face`, on both levels.
struct FlatCase {
  Global g;
  FlatCase(int face, int type) : g(test::flowCase(4, 4, 4, grid(), {.nLevels = 2, .flowModel = 1})) {
    for (int lev = 1; lev <= 2; ++lev) {
      Patch& p = patch(lev, face);
      p.bcType = type;
      p.nBcSwitch = 1;
      p.bcSwitch.allocate(1, 1);
    }
  }
  // Nodes of level-1 indices, the dummy nodes on the nearest boundary node.
  static test::NodeMap grid() {
    const double dx = 0.1, dy = 0.2, dz = 0.15;
    return [=](int i, int j, int k) -> Vec3 {
      auto flat = [](int m) { return std::min(std::max(m, 1), 5) - 1; };
      return {dx * flat(i), dy * flat(j), dz * flat(k)};
    };
  }
  Region& reg() { return g.regions[0]; }
  Level& lv(int lev) { return levelOf(reg(), lev); }
  Patch& patch(int lev, int face) { return lv(lev).patch[static_cast<std::size_t>(face - 1)]; }
  // Cell of layer `layer` behind (layer > 0: dummy) or in front of the face
  // of boundary cell (i, j, k).
  long long behind(int lev, int face, int i, int j, int k, int layer) {
    const Step s = faceStep(face);
    return test::cellIndex(reg(), lev, i - layer * s.di, j - layer * s.dj, k - layer * s.dk);
  }
};

// Wall plane, inward unit normal and a tangent of the faces 1, 3 and 6 of the box.
struct WallGeometry {
  Vec3 point, inward, tangent;
};
WallGeometry wallGeometry(int face) {
  if (face == 1) return {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
  if (face == 3) return {{0.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
  return {{0.0, 0.0, 0.6}, {0.0, 0.0, -1.0}, {1.0, 0.0, 0.0}};
}

// Area of the faces of `face` on level lev (level 1: 4 x 4 faces over the box side).
double faceArea(int face, int lev) {
  const double n = lev == 1 ? 4.0 : 2.0;
  if (face <= 2) return 0.8 * 0.6 / (n * n);
  if (face <= 4) return 0.6 * 0.4 / (n * n);
  return 0.4 * 0.8 / (n * n);
}

// Sets the gradients of every cell of the level to those of velocity
// du_k/dx_m = a t_k n_m and temperature dT/dx_m = b n_m.
void setUniformGradients(Level& lv, const Vec3& t, const Vec3& n, double a, double b) {
  for (long long c = lv.grad.lo2(); c <= lv.grad.hi2(); ++c)
    for (int m = 0; m < 3; ++m) {
      for (int k = 0; k < 3; ++k)
        lv.grad(1 + k + 4 * m, c) = a * t[static_cast<std::size_t>(k)] * n[static_cast<std::size_t>(m)];
      lv.grad(4 + 4 * m, c) = b * n[static_cast<std::size_t>(m)];
    }
}

// An isothermal no-slip wall under a shear flow u = a d t and a temperature
// T = Tw + b d (d the distance from the wall): the viscous flux through each
// wall face is the wall shear mu a and the heat flux k b times the face area
// (the first dummy cell, which holds only that face's flux, receives it with
// the sign of the force and heat flux on the wall), on both grid levels. The
// dummy cells are flat and hold the mirror state, which lies twice as far
// from the boundary cell's centre as the dummy cell's centre does.
TEST(WallFaceGradient, NoslipWallShearAndHeatFlux) {
  const double a = 300.0, b = 80.0, tWall = 300.0, p0 = 1.0e5;
  for (const int face : {1, 3, 6})
    for (const int lev : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "face " << face << " level " << lev);
      FlatCase fc(face, BC_NOSLIP);
      Region& reg = fc.reg();
      reg.curLevel = lev;
      const WallGeometry w = wallGeometry(face);
      Patch& p = fc.patch(lev, face);
      p.bcSwitch(1) = 0;
      p.distrib = 0;
      p.nBcVar = 1;
      p.bcValues.allocate(1, 1, 0, 1);
      p.bcValues(1, 0) = tWall;
      p.bcValues(1, 1) = tWall;
      test::setStateAt(reg, lev, [&](const Vec3& x) {
        const double d = test::dot(test::sub(x, w.point), w.inward);
        const double t = tWall + b * d;
        return test::Prim{p0 / (kR * t), a * d * w.tangent[0], a * d * w.tangent[1], a * d * w.tangent[2], p0};
      });
      bcNoslipWall(fc.g, reg, p, 1);
      Level& lv = fc.lv(lev);
      setUniformGradients(lv, w.tangent, w.inward, a, b);
      lv.diss.fill(0.0);
      viscousFluxes(fc.g, reg);

      const Box box = patchCellRange(reg, p, lev);
      const double area = faceArea(face, lev);
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const long long d = fc.behind(lev, face, i, j, k, 1), c = fc.behind(lev, face, i, j, k, 0);
            const double mu = lv.tv(1, c), kc = lv.tv(2, c);
            EXPECT_NEAR(lv.diss(1, d), 0.0, 1e-15);
            const double shear = mu * a * area;
            for (int m = 0; m < 3; ++m)
              EXPECT_NEAR(lv.diss(m + 2, d), shear * w.tangent[static_cast<std::size_t>(m)], 1e-9 * shear)
                  << "momentum " << m;
            EXPECT_NEAR(lv.diss(5, d), kc * b * area, 1e-9 * kc * b * area) << "heat flux";
          }
    }
}

// An injection wall (one value set: mass flux m, temperature Tw) under a
// flow whose velocity is the injected one, m / rho_w along the inward normal,
// plus a shear a d t, and whose temperature is Tw + b d (d the distance from
// the wall). The first dummy cell holds the injected state itself (no
// extrapolation allowed), its reflection at the boundary cell (allowed and
// within "MAXCHANGE"; here at a uniform temperature, where the reflection of
// the primitive variables is exact) or, behind a closed face, the resting
// adiabatic mirror. Each is taken at the distance it belongs to, so every
// face carries the wall shear mu a and the heat flux k b (none at the closed
// face), and the work of the shear at the face velocity.
TEST(WallFaceGradient, InjectionWallShearAndHeatFlux) {
  const double a = 300.0, tWall = 320.0, p0 = 1.0e5, mfRate = 3.0;
  struct Row {
    const char* label;
    int extrapol;
    double temp, b, mfRate;
  };
  const Row rows[] = {
      {"injected state", 0, tWall, 80.0, mfRate},
      {"injected state reflected", 1, tWall, 0.0, mfRate},
      {"closed face", 1, 0.0, 80.0, 0.0},
  };
  for (const Row& row : rows)
    for (const int face : {1, 3, 6}) {
      SCOPED_TRACE(testing::Message() << row.label << ", face " << face);
      FlatCase fc(face, BC_INJECT);
      Region& reg = fc.reg();
      const WallGeometry w = wallGeometry(face);
      Patch& p = fc.patch(1, face);
      test::setBcValues(p, {row.mfRate, row.temp, 0.0, 0.0, 0.0}, row.extrapol);
      p.maxChange = 0.5;
      const double vIn = row.mfRate * kR * tWall / p0;
      test::setStateAt(reg, 1, [&](const Vec3& x) {
        const double d = test::dot(test::sub(x, w.point), w.inward);
        Vec3 u;
        for (std::size_t m = 0; m < 3; ++m) u[m] = vIn * w.inward[m] + a * d * w.tangent[m];
        return test::Prim{p0 / (kR * (tWall + row.b * d)), u[0], u[1], u[2], p0};
      });
      bcInjection(reg, p, 1);
      Level& lv = fc.lv(1);
      setUniformGradients(lv, w.tangent, w.inward, a, row.b);
      lv.diss.fill(0.0);
      viscousFluxes(fc.g, reg);

      const Box box = patchCellRange(reg, p, 1);
      const double area = faceArea(face, 1);
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const long long d = fc.behind(1, face, i, j, k, 1), c = fc.behind(1, face, i, j, k, 0);
            const double mu = lv.tv(1, c), kc = lv.tv(2, c);
            const double shear = mu * a * area;
            for (int m = 0; m < 3; ++m)
              EXPECT_NEAR(lv.diss(m + 2, d), shear * w.tangent[static_cast<std::size_t>(m)], 1e-9 * shear)
                  << "momentum " << m;
            double ut = 0.0;
            for (int m = 0; m < 3; ++m)
              ut += 0.5 * (lv.dv(m + 1, c) + lv.dv(m + 1, d)) * w.tangent[static_cast<std::size_t>(m)];
            // Heat flux: k b at the injected state; at the reflected state the
            // difference quotient to the mirror point of the boundary cell's
            // centre (the reflected total energy holds the kinetic energy of
            // the reflected velocity only to first order, so the dummy cell is
            // not exactly Tw - (T - Tw)); none at the closed face.
            const Vec3 xc{lv.xyzCentre(1, c), lv.xyzCentre(2, c), lv.xyzCentre(3, c)};
            const double h = test::dot(test::sub(xc, w.point), w.inward);
            const double heat = row.extrapol == 0 ? kc * row.b * area
                                : row.temp > 0.0  ? kc * (lv.dv(4, c) - lv.dv(4, d)) / (2.0 * h) * area
                                                  : 0.0;
            const double energy = shear * ut + heat;
            EXPECT_NEAR(lv.diss(5, d), energy, 1e-9 * (std::fabs(energy) + shear)) << "energy";
          }
    }
}

// A symmetry plane under a flow whose normal velocity grows as c d from the
// plane (and a uniform tangential velocity): the normal stress 4/3 mu c
// passes the plane, no shear and no energy, on both levels.
TEST(WallFaceGradient, SymmetryPlaneNormalStress) {
  const double c = 500.0, vt = 40.0, t0 = 290.0, p0 = 1.0e5;
  for (const int face : {1, 3, 6})
    for (const int lev : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "face " << face << " level " << lev);
      FlatCase fc(face, BC_SYMMETRY);
      Region& reg = fc.reg();
      reg.curLevel = lev;
      const WallGeometry w = wallGeometry(face);
      test::setStateAt(reg, lev, [&](const Vec3& x) {
        const double d = test::dot(test::sub(x, w.point), w.inward);
        Vec3 u;
        for (std::size_t m = 0; m < 3; ++m) u[m] = c * d * w.inward[m] + vt * w.tangent[m];
        return test::Prim{p0 / (kR * t0), u[0], u[1], u[2], p0};
      });
      Patch& p = fc.patch(lev, face);
      bcSymmetry(reg, p, 1);
      Level& lv = fc.lv(lev);
      setUniformGradients(lv, w.inward, w.inward, c, 0.0);
      fillDummyFaces(reg, lev, lv.grad);
      bcSymmetryGrad(reg, p);
      lv.diss.fill(0.0);
      viscousFluxes(fc.g, reg);

      const Box box = patchCellRange(reg, p, lev);
      const double area = faceArea(face, lev);
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const long long d = fc.behind(lev, face, i, j, k, 1), b = fc.behind(lev, face, i, j, k, 0);
            const double f = 4.0 / 3.0 * lv.tv(1, b) * c * area;
            for (int m = 0; m < 3; ++m)
              EXPECT_NEAR(lv.diss(m + 2, d), f * w.inward[static_cast<std::size_t>(m)], 1e-9 * f) << "momentum " << m;
            EXPECT_NEAR(lv.diss(5, d), 0.0, 1e-9 * f * vt);
          }
    }
}

// No dissipation passes the faces of slip walls, no-slip walls and injection
// walls, in any component, with any of the eight dissipation routines: the
// first dummy cell behind such a face, which would hold only that face's
// flux, keeps a zero accumulator. Symmetry planes and farfield patches still
// pass theirs.
TEST(WallDissipation, NoFluxThroughWallFaces) {
  using Routine = void (*)(Global&, Region&);
  const std::pair<const char*, Routine> routines[] = {
      {"centralDissipation", centralDissipation},
      {"centralDissipationCoarse", centralDissipationCoarse},
      {"centralDissipationPrecond", centralDissipationPrecond},
      {"centralDissipationPrecondCoarse", centralDissipationPrecondCoarse},
      {"roeDissipation1", roeDissipation1},
      {"roeDissipation2", roeDissipation2},
      {"roeDissipationPrecond1", roeDissipationPrecond1},
      {"roeDissipationPrecond2", roeDissipationPrecond2},
  };
  const int types[6] = {BC_NOSLIP, BC_FARF, BC_INJECT, BC_SYMMETRY, BC_SLIPW, BC_FARF};
  for (const auto& [name, routine] : routines) {
    SCOPED_TRACE(name);
    FlatCase fc(1, BC_NOSLIP);
    Region& reg = fc.reg();
    for (int f = 1; f <= 6; ++f) fc.patch(1, f).bcType = types[f - 1];
    // A state varying in every cell, the dummy layers included.
    test::setStateAt(reg, 1, [](const Vec3& x) {
      return test::Prim{1.2 + 0.8 * x[0] - 0.3 * x[2] + 0.2 * x[1] * x[1], 30.0 + 50.0 * x[1], -12.0 + 40.0 * x[2],
                          8.0 - 20.0 * x[0], 1.0e5 + 2.0e4 * x[0] * x[0] + 1.5e4 * x[2] - 1.0e4 * x[1]};
    });
    Level& lv = fc.lv(1);
    for (long long c = lv.srad.lo2(); c <= lv.srad.hi2(); ++c)
      for (int d = 1; d <= 3; ++d) lv.srad(d, c) = 40.0 + d;
    Global& g = fc.g;
    g.precondCoef = 1.0;
    g.mInfty = 0.3;
    g.limRefVol = 1.0;
    g.limRefDens = 1.2;
    g.limRefVel = 100.0;
    g.limRefPress = 1.0e5;
    reg.limfac = 5.0;
    reg.entropy = 0.05;
    lv.diss.fill(0.0);
    routine(g, reg);

    for (int f = 1; f <= 6; ++f) {
      const Patch& p = fc.patch(1, f);
      const Box box = patchCellRange(reg, p, 1);
      double largest = 0.0;
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const long long d = fc.behind(1, f, i, j, k, 1);
            for (int m = 1; m <= 5; ++m) largest = std::max(largest, std::fabs(lv.diss(m, d)));
          }
      if (p.bcType == BC_SLIPW || p.bcType == BC_NOSLIP || p.bcType == BC_INJECT)
        EXPECT_EQ(largest, 0.0) << "face " << f << " type " << p.bcType;
      else
        EXPECT_GT(largest, 0.0) << "face " << f << " type " << p.bcType;
    }
  }
}

}  // namespace
}  // namespace vorn
