// Test-only construction of a one-region case in memory: cell counts, two
// dummy layers, node coordinates from a function, face vectors, volumes and
// cell centres from simple formulas, the flow arrays, and six patches (one per
// block face). Header-only so that the benchmarks can use it too.
#pragma once

#include <array>
#include <cmath>
#include <functional>

#include "Global.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn::builder {

using Vec3 = std::array<double, 3>;
using NodeFunction = std::function<Vec3(int i, int j, int k)>;

// Deterministic pseudo-random number in [-0.5, 0.5) per node and seed.
inline double nodeNoise(int i, int j, int k, int seed) {
  const double x = std::sin(i * 12.9898 + j * 78.233 + k * 37.719 + seed * 4.1414) * 43758.5453;
  return x - std::floor(x) - 0.5;
}

// Cartesian grid with spacings (dx, dy, dz), its nodes moved by up to
// +-amp/2 of the spacing in each direction.
inline NodeFunction distortedGrid(double dx, double dy, double dz, double amp, int seed = 0) {
  return [=](int i, int j, int k) -> Vec3 {
    return {(i + amp * nodeNoise(i, j, k, seed)) * dx, (j + amp * nodeNoise(i, j, k, seed + 1)) * dy,
            (k + amp * nodeNoise(i, j, k, seed + 2)) * dz};
  };
}

// Affine map of the index space: x = origin + A (i, j, k) (A by rows).
inline NodeFunction affineGrid(const std::array<Vec3, 3>& a) {
  return [=](int i, int j, int k) -> Vec3 {
    return {a[0][0] * i + a[0][1] * j + a[0][2] * k, a[1][0] * i + a[1][1] * j + a[1][2] * k,
            a[2][0] * i + a[2][1] * j + a[2][2] * k};
  };
}

inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 node(const Level& lv, long long n) { return {lv.xyz(1, n), lv.xyz(2, n), lv.xyz(3, n)}; }

// Face vector of the quad a, b, c, d (in this order around it): half the
// cross product of its diagonals.
inline Vec3 quadVector(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  Vec3 v = cross(sub(c, a), sub(d, b));
  return {0.5 * v[0], 0.5 * v[1], 0.5 * v[2]};
}

// Face vectors (pointing towards decreasing index on a right-handed grid),
// volumes (six tetrahedra around the diagonal from the lowest to the highest
// node) and centres (mean of the eight nodes) of every face and cell whose
// nodes exist.
inline void computeGeometry(Region& reg, int lev) {
  Level& lv = levelOf(reg, lev);
  const Box nb = nodeRangeWithDummies(reg, lev);
  const Box cb = cellRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  auto nid = [&](int i, int j, int k) { return linearIndex(i, j, k, ns); };
  auto put = [](RealArray& s, long long n, const Vec3& v) {
    for (int d = 0; d < 3; ++d) s(d + 1, n) = v[d];
  };
  for (int k = nb.kbeg; k <= nb.kend; ++k)
    for (int j = nb.jbeg; j <= nb.jend; ++j)
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const Vec3 p = node(lv, nid(i, j, k));
        if (j < nb.jend && k < nb.kend)
          put(lv.si, nid(i, j, k),
              quadVector(node(lv, nid(i, j + 1, k)), p, node(lv, nid(i, j, k + 1)), node(lv, nid(i, j + 1, k + 1))));
        if (k < nb.kend && i < nb.iend)
          put(lv.sj, nid(i, j, k),
              quadVector(node(lv, nid(i, j, k + 1)), p, node(lv, nid(i + 1, j, k)), node(lv, nid(i + 1, j, k + 1))));
        if (i < nb.iend && j < nb.jend)
          put(lv.sk, nid(i, j, k),
              quadVector(node(lv, nid(i + 1, j, k)), p, node(lv, nid(i, j + 1, k)), node(lv, nid(i + 1, j + 1, k))));
      }
  static constexpr int kTets[6][2] = {{1, 2}, {2, 3}, {3, 7}, {7, 4}, {4, 5}, {5, 1}};
  for (int k = cb.kbeg; k <= cb.kend; ++k)
    for (int j = cb.jbeg; j <= cb.jend; ++j)
      for (int i = cb.ibeg; i <= cb.iend; ++i) {
        const Vec3 x[8] = {node(lv, nid(i, j, k)),         node(lv, nid(i + 1, j, k)),
                           node(lv, nid(i + 1, j + 1, k)), node(lv, nid(i, j + 1, k)),
                           node(lv, nid(i, j, k + 1)),     node(lv, nid(i + 1, j, k + 1)),
                           node(lv, nid(i + 1, j + 1, k + 1)), node(lv, nid(i, j + 1, k + 1))};
        double v = 0.0;
        for (const auto& t : kTets) v += dot(sub(x[t[0]], x[0]), cross(sub(x[t[1]], x[0]), sub(x[6], x[0]))) / 6.0;
        const long long c = linearIndex(i, j, k, cs);
        lv.vol(c) = v;
        for (int d = 0; d < 3; ++d) {
          double s = 0.0;
          for (const Vec3& p : x) s += p[d];
          lv.xyzCentre(d + 1, c) = s / 8.0;
        }
      }
}

// Six patches, one per block face, all of type bcType.
inline void setPatches(Region& reg, int lev, int bcType) {
  Level& lv = levelOf(reg, lev);
  lv.patch.assign(6, Patch{});
  for (int f = 1; f <= 6; ++f) {
    Patch& p = lv.patch[static_cast<std::size_t>(f - 1)];
    p.bcType = bcType;
    p.face = f;
    const int n1 = f <= 2 ? lv.jcells : (f <= 4 ? lv.kcells : lv.icells);
    const int n2 = f <= 2 ? lv.kcells : (f <= 4 ? lv.icells : lv.jcells);
    p.beg1 = 1;
    p.end1 = n1;
    p.beg2 = 1;
    p.end2 = n2;
  }
  reg.nPatches = 6;
}

// Level lev of reg: cell counts, nodes from fn (dummy nodes included) and all
// the arrays the residual needs, zeroed, on a static grid.
inline void buildLevel(Region& reg, int lev, int ni, int nj, int nk, const NodeFunction& fn) {
  if (static_cast<int>(reg.level.size()) < lev) reg.level.resize(static_cast<std::size_t>(lev));
  Level& lv = levelOf(reg, lev);
  lv.icells = ni;
  lv.jcells = nj;
  lv.kcells = nk;
  const Box nb = nodeRangeWithDummies(reg, lev);
  const Box cb = cellRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const long long n0 = linearIndex(nb.ibeg, nb.jbeg, nb.kbeg, ns), n1 = linearIndex(nb.iend, nb.jend, nb.kend, ns);
  const long long c0 = linearIndex(cb.ibeg, cb.jbeg, cb.kbeg, cs), c1 = linearIndex(cb.iend, cb.jend, cb.kend, cs);
  lv.xyz.allocate(1, 3, n0, n1);
  lv.si.allocate(1, 3, n0, n1);
  lv.sj.allocate(1, 3, n0, n1);
  lv.sk.allocate(1, 3, n0, n1);
  lv.gridSpeedI.allocate(0, 1);
  lv.gridSpeedJ.allocate(0, 1);
  lv.gridSpeedK.allocate(0, 1);
  lv.gridSpeedFlag = 0;
  lv.vol.allocate(c0, c1);
  lv.xyzCentre.allocate(1, 3, c0, c1);
  lv.cv.allocate(1, 5, c0, c1);
  lv.dv.allocate(1, lv.nDv, c0, c1);
  lv.nTv = 2;
  lv.tv.allocate(1, lv.nTv, c0, c1);
  lv.tvViscIndex = 1;
  lv.tvCondIndex = 2;
  lv.prlam = 0.72;
  lv.prturb = 0.9;
  lv.gasProps.allocate(1, 2, 0, 1);
  lv.gasPerCell = {0, 0};
  lv.rhs.allocate(1, 5, c0, c1);
  lv.diss.allocate(1, 5, c0, c1);
  lv.nGrad = 12;
  lv.grad.allocate(1, 12, c0, c1);
  lv.srad.allocate(1, 3, c0, c1);
  lv.tstep.allocate(c0, c1);
  for (int k = nb.kbeg; k <= nb.kend; ++k)
    for (int j = nb.jbeg; j <= nb.jend; ++j)
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const Vec3 p = fn(i, j, k);
        for (int d = 0; d < 3; ++d) lv.xyz(d + 1, linearIndex(i, j, k, ns)) = p[d];
      }
  computeGeometry(reg, lev);
  setPatches(reg, lev, BC_FARF);
}

// Global record with one region of air (cp 1004.5, gamma 1.4), two dummy
// layers, the central scheme on stage 1 with beta 1 and the scratch array.
struct Case {
  Global g;
  Region& reg() { return g.regions[0]; }
  Level& level(int l = 1) { return levelOf(g.regions[0], l); }
};

inline void initCase(Case& cs, int ni, int nj, int nk, const NodeFunction& fn, int flowModel = 0) {
  Global& g = cs.g;
  g.nRegions = 1;
  g.regions.assign(1, Region{});
  g.nLevels = 1;
  g.startLevel = 1;
  Region& reg = g.regions[0];
  reg.dumcells = 2;
  reg.active = 1;
  reg.curLevel = 1;
  reg.flowModel = flowModel;
  reg.cp = 1004.5;
  reg.gamma = 1.4;
  reg.viscModel = 1;
  reg.visc = 1.8e-5;
  reg.discr = 0;
  reg.order = 2;
  reg.k2 = 0.5;
  reg.k4 = 1.0 / 64.0;
  reg.pswitch = 0;
  reg.pswOmega = 1.0;
  reg.stage = 1;
  reg.beta = {1.0, 0.0, 0.56, 0.0, 0.44};
  buildLevel(reg, 1, ni, nj, nk, fn);
  const int n = std::max(ni, std::max(nj, nk)) + 6;
  g.work1Size = n * n;
  g.work1.allocate(1, g.work1Size);
}

// Linear index helpers of the test region.
inline long long cellIndex(Region& reg, int lev, int i, int j, int k) {
  return linearIndex(i, j, k, cellStrides(reg, lev));
}

// Conservative state of density rho, velocity (u, v, w) and pressure p (gamma 1.4).
inline std::array<double, 5> conservative(double rho, double u, double v, double w, double p) {
  return {rho, rho * u, rho * v, rho * w, p / 0.4 + 0.5 * rho * (u * u + v * v + w * w)};
}

// Sets cv of every cell of the level (dummy layers included) from f(cell
// centre) and computes gas properties, dependent and transport variables.
inline void setState(Region& reg, int lev, const std::function<std::array<double, 5>(const Vec3&)>& f) {
  Level& lv = levelOf(reg, lev);
  const long long first = lv.cv.lo2(), last = lv.cv.hi2();
  for (long long c = first; c <= last; ++c) {
    const std::array<double, 5> q = f({lv.xyzCentre(1, c), lv.xyzCentre(2, c), lv.xyzCentre(3, c)});
    for (int m = 0; m < 5; ++m) lv.cv(m + 1, c) = q[static_cast<std::size_t>(m)];
  }
  const int saved = reg.curLevel;
  reg.curLevel = lev;
  dependentVariables(reg, static_cast<int>(first), static_cast<int>(last), 1, 1);
  reg.curLevel = saved;
}

}  // namespace vorn::builder
