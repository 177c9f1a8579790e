// Test-only builder of a one-region case: a box of ni x nj x nk cells with two
// dummy layers, optionally with randomly displaced nodes, its face vectors and
// volumes, and perfect-gas cell states.
#pragma once

#include <array>
#include <cmath>
#include <random>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::test {

constexpr double TEST_CP = 1004.5;
constexpr double TEST_MOLAR_MASS = 28.96;

inline double testGasR() { return 8314.3 / TEST_MOLAR_MASS; }
inline double testGamma() { return TEST_CP / (TEST_CP - testGasR()); }

struct Prim {
  double rho, u, v, w, p;
};

using Vec3 = std::array<double, 3>;

inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Region& testRegion(Global& g) { return regionOf(g, 1); }
inline Level& testLevel(Global& g) { return levelOf(regionOf(g, 1), 1); }

inline long long cellIndex(Global& g, int i, int j, int k) {
  return linearIndex(i, j, k, cellStrides(testRegion(g), 1));
}

// Conservative and dependent variables (u, v, w, T, p, c) of a state.
inline void fillCell(Level& l, long long c, const Prim& q) {
  const double r = testGasR(), gam = testGamma();
  const double q2 = q.u * q.u + q.v * q.v + q.w * q.w;
  l.cv(1, c) = q.rho;
  l.cv(2, c) = q.rho * q.u;
  l.cv(3, c) = q.rho * q.v;
  l.cv(4, c) = q.rho * q.w;
  l.cv(5, c) = q.p / (gam - 1.0) + 0.5 * q.rho * q2;
  l.dv(1, c) = q.u;
  l.dv(2, c) = q.v;
  l.dv(3, c) = q.w;
  l.dv(4, c) = q.p / (q.rho * r);
  l.dv(5, c) = q.p;
  l.dv(6, c) = std::sqrt(gam * q.p / q.rho);
}

// Sets every cell, dummy layers included, to state(i, j, k).
template <typename F>
void setState(Global& g, F state) {
  Region& reg = testRegion(g);
  Level& l = testLevel(g);
  const Box b = cellRangeWithDummies(reg, 1);
  const Strides s = cellStrides(reg, 1);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) fillCell(l, linearIndex(i, j, k, s), state(i, j, k));
}

// Face vector of the quad a, a + e1, a + e1 + e2, a + e2: half the cross
// product of its diagonals, oriented towards the lower index of the third
// direction on a right-handed grid.
inline Vec3 quadVector(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const Vec3 s = cross(sub(d, b), sub(c, a));
  return {0.5 * s[0], 0.5 * s[1], 0.5 * s[2]};
}

inline double tetVolume(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  return dot(cross(sub(b, a), sub(c, a)), sub(d, a)) / 6.0;
}

// One region of ni x nj x nk cells of size h with two dummy layers; every node
// displaced by up to distortion * h in each coordinate (fixed seed). Six
// patches, one per block face, all of type bcType.
inline Global makeCase(int ni, int nj, int nk, double h, double distortion, int bcType = BC_OUTFLOW,
                       unsigned seed = 12345) {
  Global g;
  g.nRegions = 1;
  g.regions.resize(1);
  g.startLevel = 1;
  g.curLevel = 1;
  g.precondCoef = 1.0;
  g.mInfty = 0.1;
  g.limRefDens = 1.2;
  g.limRefVel = 100.0;
  g.limRefPress = 1.0e5;
  g.limRefVol = 1.0;
  const int m = std::max(ni, std::max(nj, nk)) + 6;
  g.work1Size = m * m;
  g.work1.allocate(1, g.work1Size);

  Region& reg = g.regions[0];
  reg.active = 1;
  reg.dumcells = 2;
  reg.curLevel = 1;
  reg.stage = 1;
  reg.beta = {1.0, 1.0, 1.0, 1.0, 1.0};
  reg.entropy = 0.05;
  reg.limfac = 5.0;
  reg.k2 = 0.5;
  reg.k4 = 1.0 / 64.0;
  reg.pswOmega = 0.5;
  reg.discr = 1;
  reg.order = 2;
  reg.level.resize(1);
  Level& l = reg.level[0];
  l.icells = ni;
  l.jcells = nj;
  l.kcells = nk;

  const int cnt[3] = {ni, nj, nk};
  reg.nPatches = 6;
  l.patch.resize(6);
  for (int f = 1; f <= 6; ++f) {
    Patch& p = l.patch[f - 1];
    p.bcType = bcType;
    p.face = f;
    const int d1 = f <= 2 ? 1 : (f <= 4 ? 2 : 0);  // in-face pairs (j, k), (k, i), (i, j)
    const int d2 = f <= 2 ? 2 : (f <= 4 ? 0 : 1);
    p.beg1 = 1;
    p.end1 = cnt[d1];
    p.beg2 = 1;
    p.end2 = cnt[d2];
  }

  const Box cb = cellRangeWithDummies(reg, 1);
  const Box nb = nodeRangeWithDummies(reg, 1);
  const Strides cs = cellStrides(reg, 1);
  const Strides ns = nodeStrides(reg, 1);
  const long long cLo = linearIndex(cb.ibeg, cb.jbeg, cb.kbeg, cs), cHi = linearIndex(cb.iend, cb.jend, cb.kend, cs);
  const long long nLo = linearIndex(nb.ibeg, nb.jbeg, nb.kbeg, ns), nHi = linearIndex(nb.iend, nb.jend, nb.kend, ns);
  for (RealArray* a : {&l.cv, &l.rhs, &l.diss}) a->allocate(1, 5, cLo, cHi);
  l.dv.allocate(1, 6, cLo, cHi);
  l.srad.allocate(1, 3, cLo, cHi);
  l.vol.allocate(cLo, cHi);
  for (RealArray* a : {&l.xyz, &l.si, &l.sj, &l.sk}) a->allocate(1, 3, nLo, nHi);
  l.gasProps.allocate(1, 2, 0, 1);
  for (int c = 0; c <= 1; ++c) {
    l.gasProps(1, c) = TEST_CP;
    l.gasProps(2, c) = TEST_MOLAR_MASS;
  }
  l.gasPerCell = {0, 0};
  for (RealArray* a : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) a->allocate(0, 1);
  l.gridSpeedFlag = 0;

  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> dist(-distortion * h, distortion * h);
  auto node = [&](int i, int j, int k) { return linearIndex(i, j, k, ns); };
  for (int k = nb.kbeg; k <= nb.kend; ++k)
    for (int j = nb.jbeg; j <= nb.jend; ++j)
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const long long n = node(i, j, k);
        l.xyz(1, n) = (i - 1) * h + dist(rng);
        l.xyz(2, n) = (j - 1) * h + dist(rng);
        l.xyz(3, n) = (k - 1) * h + dist(rng);
      }
  auto x = [&](int i, int j, int k) {
    const long long n = node(i, j, k);
    return Vec3{l.xyz(1, n), l.xyz(2, n), l.xyz(3, n)};
  };
  auto store = [&](RealArray& a, long long n, const Vec3& v) {
    for (int c = 0; c < 3; ++c) a(c + 1, n) = v[c];
  };
  for (int k = nb.kbeg; k <= nb.kend; ++k)
    for (int j = nb.jbeg; j <= nb.jend; ++j)
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const bool ci = i < nb.iend, cj = j < nb.jend, ck = k < nb.kend;
        if (cj && ck) store(l.si, node(i, j, k), quadVector(x(i, j, k), x(i, j + 1, k), x(i, j + 1, k + 1), x(i, j, k + 1)));
        if (ck && ci) store(l.sj, node(i, j, k), quadVector(x(i, j, k), x(i, j, k + 1), x(i + 1, j, k + 1), x(i + 1, j, k)));
        if (ci && cj) store(l.sk, node(i, j, k), quadVector(x(i, j, k), x(i + 1, j, k), x(i + 1, j + 1, k), x(i, j + 1, k)));
      }
  // Volumes: six tetrahedra around the diagonal from corner (i, j, k) to (i+1, j+1, k+1).
  for (int k = cb.kbeg; k <= cb.kend; ++k)
    for (int j = cb.jbeg; j <= cb.jend; ++j)
      for (int i = cb.ibeg; i <= cb.iend; ++i) {
        const Vec3 p0 = x(i, j, k), p1 = x(i + 1, j, k), p2 = x(i + 1, j + 1, k), p3 = x(i, j + 1, k);
        const Vec3 p4 = x(i, j, k + 1), p5 = x(i + 1, j, k + 1), p6 = x(i + 1, j + 1, k + 1), p7 = x(i, j + 1, k + 1);
        l.vol(linearIndex(i, j, k, cs)) = tetVolume(p0, p1, p2, p6) + tetVolume(p0, p2, p3, p6) +
                                          tetVolume(p0, p3, p7, p6) + tetVolume(p0, p7, p4, p6) +
                                          tetVolume(p0, p4, p5, p6) + tetVolume(p0, p5, p1, p6);
      }
  return g;
}

// Convective spectral radii |S.V| + c |S| of every cell from the mean of its
// two face vectors per direction.
inline void setSpectralRadii(Global& g) {
  Region& reg = testRegion(g);
  Level& l = testLevel(g);
  const Box b = cellRangeWithDummies(reg, 1);
  const Strides cs = cellStrides(reg, 1);
  const Strides ns = nodeStrides(reg, 1);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const long long c = linearIndex(i, j, k, cs);
        const long long n0 = linearIndex(i, j, k, ns);
        const long long up[3] = {linearIndex(i + 1, j, k, ns), linearIndex(i, j + 1, k, ns),
                                 linearIndex(i, j, k + 1, ns)};
        RealArray* s[3] = {&l.si, &l.sj, &l.sk};
        for (int d = 0; d < 3; ++d) {
          Vec3 m{};
          for (int q = 0; q < 3; ++q) m[q] = 0.5 * ((*s[d])(q + 1, n0) + (*s[d])(q + 1, up[d]));
          const double vs = std::abs(m[0] * l.dv(1, c) + m[1] * l.dv(2, c) + m[2] * l.dv(3, c));
          l.srad(d + 1, c) = vs + l.dv(6, c) * std::sqrt(dot(m, m));
        }
      }
}

}  // namespace vorn::test
