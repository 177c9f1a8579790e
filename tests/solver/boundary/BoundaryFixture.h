// Test-side set-up of regions for the boundary routines: allocated levels,
// Cartesian (optionally mapped) grids with dummy nodes on the boundary nodes,
// face vectors, a perfect gas, patches, and blocks cut into regions with
// their connection patches derived from the position of every region in the
// uncut block.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::bctest {

constexpr double kCp = 1004.5;
constexpr double kMolarMass = 28.9697;

inline double gasR() { return 8314.3 / kMolarMass; }
inline double gasGamma() { return kCp / (kCp - gasR()); }

using Vec3 = std::array<double, 3>;

// Conservative variables of a state given by rho, velocity and pressure.
inline std::array<double, 5> consState(double rho, double u, double v, double w, double p) {
  return {rho, rho * u, rho * v, rho * w, p / (gasGamma() - 1.0) + 0.5 * rho * (u * u + v * v + w * w)};
}

inline Box linearRange(const Region& reg, int lev, bool nodes) {
  return nodes ? nodeRangeWithDummies(reg, lev) : cellRangeWithDummies(reg, lev);
}

// Levels 1..nLevels of a region with ni x nj x nk cells on level 1, every
// cell and node array the boundary routines touch allocated and the gas
// properties set (constant over the block).
inline void setupRegion(Region& reg, int ni, int nj, int nk, int nd, int nLevels = 1) {
  reg.dumcells = nd;
  reg.active = 1;
  reg.proc = 0;
  reg.curLevel = 1;
  reg.level.assign(static_cast<std::size_t>(nLevels), Level{});
  for (int lv = 1; lv <= nLevels; ++lv) {
    Level& l = levelOf(reg, lv);
    const int f = 1 << (lv - 1);
    l.icells = ni / f;
    l.jcells = nj / f;
    l.kcells = nk / f;
    const Box c = cellRangeWithDummies(reg, lv);
    const Strides cs = cellStrides(reg, lv);
    const int clo = linearIndex(c.ibeg, c.jbeg, c.kbeg, cs), chi = linearIndex(c.iend, c.jend, c.kend, cs);
    const Box n = nodeRangeWithDummies(reg, lv);
    const Strides ns = nodeStrides(reg, lv);
    const int nlo = linearIndex(n.ibeg, n.jbeg, n.kbeg, ns), nhi = linearIndex(n.iend, n.jend, n.kend, ns);
    l.cv.allocate(1, 5, clo, chi);
    l.dv.allocate(1, 6, clo, chi);
    l.nGrad = 12;
    l.grad.allocate(1, 12, clo, chi);
    l.gasPerCell = {0, 0};
    l.gasProps.allocate(1, 2, 0, 1);
    for (int col = 0; col <= 1; ++col) {
      l.gasProps(1, col) = kCp;
      l.gasProps(2, col) = kMolarMass;
    }
    for (RealArray* a : {&l.xyz, &l.xyzOld, &l.si, &l.sj, &l.sk}) a->allocate(1, 3, nlo, nhi);
  }
}

// Node coordinates of level lev: node (i, j, k) in level-1 cell units,
// mapped by map; with clampDummies the dummy nodes repeat the boundary node
// they lie behind (as behind every patch that is not a connection), else the
// grid continues into the dummy layers. Then the face vectors, half the cross
// product of the diagonals of each face.
inline void setGrid(Region& reg, int lev, const std::function<Vec3(double, double, double)>& map,
                    bool clampDummies = true) {
  Level& l = levelOf(reg, lev);
  const Box n = nodeRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const double f = static_cast<double>(1 << (lev - 1));
  for (int k = n.kbeg; k <= n.kend; ++k)
    for (int j = n.jbeg; j <= n.jend; ++j)
      for (int i = n.ibeg; i <= n.iend; ++i) {
        auto pos = [&](int a, int n) { return f * ((clampDummies ? std::clamp(a, 1, n + 1) : a) - 1); };
        const Vec3 x = map(pos(i, l.icells), pos(j, l.jcells), pos(k, l.kcells));
        const int id = linearIndex(i, j, k, ns);
        for (int c = 0; c < 3; ++c) l.xyz(c + 1, id) = l.xyzOld(c + 1, id) = x[static_cast<std::size_t>(c)];
      }
  auto face = [&](RealArray& s, int id, int o1, int o2, int o3) {
    // Nodes P1 = id, P2 = id + o1, P3 = id + o2, P4 = id + o3 around the face.
    double d1[3], d2[3];
    for (int c = 0; c < 3; ++c) {
      d1[c] = l.xyz(c + 1, id + o2) - l.xyz(c + 1, id);
      d2[c] = l.xyz(c + 1, id + o3) - l.xyz(c + 1, id + o1);
    }
    s(1, id) = 0.5 * (d1[1] * d2[2] - d1[2] * d2[1]);
    s(2, id) = 0.5 * (d1[2] * d2[0] - d1[0] * d2[2]);
    s(3, id) = 0.5 * (d1[0] * d2[1] - d1[1] * d2[0]);
  };
  const Box c = cellRangeWithDummies(reg, lev);
  for (int k = n.kbeg; k <= n.kend; ++k)
    for (int j = n.jbeg; j <= n.jend; ++j)
      for (int i = n.ibeg; i <= n.iend; ++i) {
        const int id = linearIndex(i, j, k, ns);
        if (j <= c.jend && k <= c.kend) face(l.si, id, ns.dij, ns.di + ns.dij, ns.di);
        if (i <= c.iend && k <= c.kend) face(l.sj, id, 1, 1 + ns.dij, ns.dij);
        if (i <= c.iend && j <= c.jend) face(l.sk, id, ns.di, 1 + ns.di, 1);
      }
}

inline void setCartesianGrid(Region& reg, int lev) {
  setGrid(reg, lev, [](double x, double y, double z) { return Vec3{x, y, z}; });
}

// Dependent variables u, v, w, T, p, c of every cell of level lev.
inline void setDependentVariables(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  const double r = gasR(), gm1 = gasGamma() - 1.0;
  const Box c = cellRangeWithDummies(reg, lev);
  const Strides st = cellStrides(reg, lev);
  for (int id = linearIndex(c.ibeg, c.jbeg, c.kbeg, st); id <= linearIndex(c.iend, c.jend, c.kend, st); ++id) {
    const double rho = l.cv(1, id);
    const double u = l.cv(2, id) / rho, v = l.cv(3, id) / rho, w = l.cv(4, id) / rho;
    const double p = gm1 * (l.cv(5, id) - 0.5 * rho * (u * u + v * v + w * w));
    l.dv(1, id) = u;
    l.dv(2, id) = v;
    l.dv(3, id) = w;
    l.dv(4, id) = p / (rho * r);
    l.dv(5, id) = p;
    l.dv(6, id) = std::sqrt(gasGamma() * p / rho);
  }
}

// Every cell (dummy layers included) of level lev set to one state.
inline void setUniform(Region& reg, int lev, const std::array<double, 5>& q) {
  Level& l = levelOf(reg, lev);
  for (long long id = l.cv.lo2(); id <= l.cv.hi2(); ++id)
    for (int m = 0; m < 5; ++m) l.cv(m + 1, id) = q[static_cast<std::size_t>(m)];
  setDependentVariables(reg, lev);
}

inline Patch makePatch(int bcType, int face, int beg1, int end1, int beg2, int end2) {
  Patch p;
  p.bcType = bcType;
  p.face = face;
  p.beg1 = beg1;
  p.end1 = end1;
  p.beg2 = beg2;
  p.end2 = end2;
  return p;
}

inline void addPatch(Region& reg, int lev, const Patch& p) {
  levelOf(reg, lev).patch.push_back(p);
  reg.nPatches = static_cast<int>(levelOf(reg, lev).patch.size());
}

// One value set (columns 0 and 1) of a patch's boundary data.
inline void setBcValues(Patch& p, const std::vector<double>& v, int sw = 0) {
  p.distrib = 0;
  p.nBcVar = static_cast<int>(v.size());
  p.nBcSwitch = 1;
  p.bcSwitch.allocate(1, 1);
  p.bcSwitch(1) = sw;
  if (v.empty()) return;
  p.bcValues.allocate(1, p.nBcVar, 0, 1);
  for (int col = 0; col <= 1; ++col)
    for (int m = 0; m < p.nBcVar; ++m) p.bcValues(m + 1, col) = v[static_cast<std::size_t>(m)];
}

// The patch of the next coarser level, as the start-up derives it.
inline Patch coarsenPatch(const Patch& f) {
  Patch c = f;
  c.beg1 = (f.beg1 - 1) / 2 + 1;
  c.end1 = f.end1 / 2;
  c.beg2 = (f.beg2 - 1) / 2 + 1;
  c.end2 = f.end2 / 2;
  if (isConnection(f.bcType)) {
    auto halve = [](int& b, int& e) {
      if (b < e) {
        b = (b - 1) / 2 + 1;
        e = e / 2;
      } else {
        b = b / 2;
        e = (e - 1) / 2 + 1;
      }
    };
    halve(c.srcBeg1, c.srcEnd1);
    halve(c.srcBeg2, c.srcEnd2);
  }
  return c;
}

inline Global makeGlobal(int nRegions, int nLevels = 1) {
  Global g;
  g.nRegions = nRegions;
  g.nLevels = nLevels;
  g.startLevel = 1;
  g.regions.assign(static_cast<std::size_t>(nRegions), Region{});
  return g;
}

// ---- Blocks cut into regions ------------------------------------------------

// Position of a region in the uncut block: global = A local + t on level 1,
// A a signed permutation matrix (rows: global axes).
struct Placement {
  std::array<std::array<int, 3>, 3> a;
  std::array<int, 3> t;
  std::array<int, 3> cells;  // level-1 cell counts of the region
};

using Idx3 = std::array<int, 3>;

inline Idx3 toGlobal(const Placement& pl, const Idx3& l) {
  Idx3 g{};
  for (int r = 0; r < 3; ++r) g[r] = pl.a[r][0] * l[0] + pl.a[r][1] * l[1] + pl.a[r][2] * l[2] + pl.t[r];
  return g;
}

inline Idx3 toLocal(const Placement& pl, const Idx3& g) {
  Idx3 d{}, l{};
  for (int r = 0; r < 3; ++r) d[r] = g[r] - pl.t[r];
  for (int c = 0; c < 3; ++c) l[c] = pl.a[0][c] * d[0] + pl.a[1][c] * d[1] + pl.a[2][c] * d[2];
  return l;
}

// The placement on level lev (the cuts fall on even cells).
inline Placement placementOn(const Placement& pl, int lev) {
  if (lev == 1) return pl;
  Placement c = placementOn(pl, lev - 1);
  Idx3 lo = toGlobal(c, {1, 1, 1}), hi = toGlobal(c, {2, 2, 2});
  Idx3 gc{};
  for (int r = 0; r < 3; ++r) gc[r] = (std::min(lo[r], hi[r]) + 1) / 2;
  for (int r = 0; r < 3; ++r) {
    c.t[r] = gc[r] - (c.a[r][0] + c.a[r][1] + c.a[r][2]);
    c.cells[r] /= 2;
  }
  return c;
}

struct CutBlock {
  Idx3 cells;  // level-1 cell counts of the uncut block
  std::vector<Placement> regions;
};

inline bool insideBlock(const Idx3& n, const Idx3& g) {
  for (int r = 0; r < 3; ++r)
    if (g[r] < 1 || g[r] > n[r]) return false;
  return true;
}

// Region (1-based) whose interior holds global cell g on level lev, or 0.
inline int regionHolding(const CutBlock& cb, int lev, const Idx3& g, Idx3& local) {
  for (std::size_t r = 0; r < cb.regions.size(); ++r) {
    const Placement pl = placementOn(cb.regions[r], lev);
    local = toLocal(pl, g);
    if (insideBlock(pl.cells, local)) return static_cast<int>(r) + 1;
  }
  return 0;
}

inline void faceAxes(int face, int& n, int& e1, int& e2) {
  if (face <= 2) {
    n = 0;
    e1 = 1;
    e2 = 2;
  } else if (face <= 4) {
    n = 1;
    e1 = 2;
    e2 = 0;
  } else {
    n = 2;
    e1 = 0;
    e2 = 1;
  }
}

// Connection patches (type bcType, full faces of at least two cells in both
// directions) between the regions of a cut block on level 1, derived from the placements; srcPatch set; the coarser
// levels get the coarsened patches.
inline void connectCutBlock(Global& g, const CutBlock& cb, int bcType) {
  std::vector<std::vector<int>> faceOfPatch(cb.regions.size());
  for (std::size_t r = 0; r < cb.regions.size(); ++r) {
    Region& reg = g.regions[r];
    const Placement& pl = cb.regions[r];
    for (int face = 1; face <= 6; ++face) {
      int an, a1, a2;
      faceAxes(face, an, a1, a2);
      const int nb = face % 2 == 1 ? 1 : pl.cells[static_cast<std::size_t>(an)];
      const int out = face % 2 == 1 ? -1 : 1;
      const int n1 = pl.cells[static_cast<std::size_t>(a1)], n2 = pl.cells[static_cast<std::size_t>(a2)];
      auto cellAt = [&](int normal, int x1, int x2) {
        Idx3 c{};
        c[static_cast<std::size_t>(an)] = normal;
        c[static_cast<std::size_t>(a1)] = x1;
        c[static_cast<std::size_t>(a2)] = x2;
        return c;
      };
      Idx3 ls{};
      const int s = regionHolding(cb, 1, toGlobal(pl, cellAt(nb + out, 1, 1)), ls);
      if (s == 0) continue;
      const Placement& sp = cb.regions[static_cast<std::size_t>(s - 1)];
      // Source face: the direction from the source cell to r's boundary cell.
      const Idx3 lb = toLocal(sp, toGlobal(pl, cellAt(nb, 1, 1)));
      int sf = 0;
      for (int ax = 0; ax < 3; ++ax) {
        const int dlt = lb[static_cast<std::size_t>(ax)] - ls[static_cast<std::size_t>(ax)];
        if (dlt != 0) sf = 2 * ax + (dlt > 0 ? 2 : 1);
      }
      int sn, f1, f2;
      faceAxes(sf, sn, f1, f2);
      auto srcOf = [&](int x1, int x2) { return toLocal(sp, toGlobal(pl, cellAt(nb + out, x1, x2))); };
      const Idx3 s11 = srcOf(1, 1), sEnd1 = srcOf(n1, 1), sEnd2 = srcOf(1, n2);
      // aligned when r's first in-face direction runs along the source's first.
      const bool aligned = s11[static_cast<std::size_t>(f1)] != sEnd1[static_cast<std::size_t>(f1)];
      Patch p = makePatch(bcType, face, 1, n1, 1, n2);
      p.srcRegion = s;
      p.srcFace = sf;
      p.aligned = aligned ? 1 : 0;
      p.srcBeg1 = s11[static_cast<std::size_t>(f1)];
      p.srcBeg2 = s11[static_cast<std::size_t>(f2)];
      p.srcEnd1 = (aligned ? sEnd1 : sEnd2)[static_cast<std::size_t>(f1)];
      p.srcEnd2 = (aligned ? sEnd2 : sEnd1)[static_cast<std::size_t>(f2)];
      addPatch(reg, 1, p);
      faceOfPatch[r].push_back(face);
    }
  }
  for (std::size_t r = 0; r < cb.regions.size(); ++r)
    for (Patch& p : levelOf(g.regions[r], 1).patch) {
      const auto& faces = faceOfPatch[static_cast<std::size_t>(p.srcRegion - 1)];
      p.srcPatch = static_cast<int>(std::find(faces.begin(), faces.end(), p.srcFace) - faces.begin()) + 1;
    }
  for (Region& reg : g.regions)
    for (int lv = 2; lv <= static_cast<int>(reg.level.size()); ++lv)
      for (const Patch& p : levelOf(reg, lv - 1).patch) levelOf(reg, lv).patch.push_back(coarsenPatch(p));
}

}  // namespace vorn::bctest
