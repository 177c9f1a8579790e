// Test-only construction of cases in memory, without the readers and the
// allocation of the programs: regions with their levels, patches and arrays,
// node coordinates and the geometry derived from them, flow states, blocks
// cut into connected regions, and cases as the topology file describes them.
// Header-only so that the benchmarks can use it too.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "CaseInput.h"
#include "Geometry.h"
#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::test {

using Vec3 = std::array<double, 3>;
using Cons = std::array<double, 5>;  // conservative variables of one cell
using Ijk = std::array<int, 3>;

// ---- Indices -----------------------------------------------------------------

inline int cellIndex(const Region& reg, int lev, int i, int j, int k) {
  return linearIndex(i, j, k, cellStrides(reg, lev));
}
inline int nodeIndex(const Region& reg, int lev, int i, int j, int k) {
  return linearIndex(i, j, k, nodeStrides(reg, lev));
}

// First and last linear index of the cells (nodes) of a level, dummy layers included.
inline int firstCell(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  return cellIndex(reg, lev, b.ibeg, b.jbeg, b.kbeg);
}
inline int lastCell(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  return cellIndex(reg, lev, b.iend, b.jend, b.kend);
}
inline int firstNode(const Region& reg, int lev) {
  const Box b = nodeRangeWithDummies(reg, lev);
  return nodeIndex(reg, lev, b.ibeg, b.jbeg, b.kbeg);
}
inline int lastNode(const Region& reg, int lev) {
  const Box b = nodeRangeWithDummies(reg, lev);
  return nodeIndex(reg, lev, b.iend, b.jend, b.kend);
}

inline bool isInterior(const Level& l, int i, int j, int k) {
  return i >= 1 && i <= l.icells && j >= 1 && j <= l.jcells && k >= 1 && k <= l.kcells;
}

// Calls fn(i, j, k, linear index) for every cell of level lev, dummy layers included.
template <class Fn>
void forEachCell(const Region& reg, int lev, Fn&& fn) {
  const Box b = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) fn(i, j, k, linearIndex(i, j, k, s));
}

// ---- Regions and patches -------------------------------------------------------

// An active region of ni x nj x nk cells on level 1 and nLevels levels, the
// counts halved on each coarser level, with nd dummy layers; no patches and
// no arrays.
inline Region makeRegion(int ni, int nj, int nk, int nd = 2, int nLevels = 1) {
  Region reg;
  reg.active = 1;
  reg.dumcells = nd;
  reg.curLevel = 1;
  reg.level.resize(static_cast<std::size_t>(nLevels));
  for (int l = 1; l <= nLevels; ++l) {
    Level& lev = levelOf(reg, l);
    lev.icells = ni >> (l - 1);
    lev.jcells = nj >> (l - 1);
    lev.kcells = nk >> (l - 1);
  }
  return reg;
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

// The cell counts along the first and second in-face index of a face: (j, k)
// on faces 1-2, (k, i) on 3-4, (i, j) on 5-6.
inline std::pair<int, int> faceCells(const Level& l, int face) {
  if (face <= 2) return {l.jcells, l.kcells};
  if (face <= 4) return {l.kcells, l.icells};
  return {l.icells, l.jcells};
}

// A patch over the whole face.
inline Patch facePatch(const Level& l, int face, int bcType) {
  const auto [n1, n2] = faceCells(l, face);
  return makePatch(bcType, face, 1, n1, 1, n2);
}

inline void addPatch(Region& reg, int lev, const Patch& p) {
  levelOf(reg, lev).patch.push_back(p);
  reg.nPatches = static_cast<int>(levelOf(reg, lev).patch.size());
}

// A patch over the whole face on every level; returns its number.
inline int addFacePatch(Region& reg, int face, int bcType, int compForce = 0) {
  for (Level& l : reg.level) {
    l.patch.push_back(facePatch(l, face, bcType));
    l.patch.back().compForce = compForce;
  }
  reg.nPatches = static_cast<int>(reg.level.at(0).patch.size());
  return reg.nPatches;
}

// One whole-face patch per face (patch number = face number), of the given types.
inline void addFacePatches(Region& reg, const std::array<int, 6>& types) {
  for (int f = 1; f <= 6; ++f) addFacePatch(reg, f, types[static_cast<std::size_t>(f - 1)]);
}
inline void addFacePatches(Region& reg, int bcType) {
  addFacePatches(reg, {bcType, bcType, bcType, bcType, bcType, bcType});
}

// One set of boundary values (columns 0 and 1) and one switch.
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

// A case of the given regions, numbered in order, all on processor 0.
inline Global makeGlobal(std::vector<Region> regions, int nLevels = 1) {
  Global g;
  g.nLevels = nLevels;
  g.startLevel = 1;
  g.nRegions = static_cast<int>(regions.size());
  g.regions = std::move(regions);
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.id = r;
    reg.localIndex = r;
    reg.proc = 0;
  }
  return g;
}

// Appends a region to the case (on the case's own processor); returns its number.
inline int addRegion(Global& g, Region reg) {
  reg.proc = g.myProc;
  g.regions.push_back(std::move(reg));
  g.nRegions = static_cast<int>(g.regions.size());
  Region& added = regionOf(g, g.nRegions);
  added.id = g.nRegions;
  added.localIndex = g.nRegions;
  return g.nRegions;
}

// ---- Arrays ---------------------------------------------------------------------

// An array over every cell (node) of level lev, dummy layers included, with
// rows 1..rows per cell (rows 0: one value per cell).
inline void allocateCells(const Region& reg, int lev, RealArray& a, int rows = 0) {
  if (rows == 0)
    a.allocate(firstCell(reg, lev), lastCell(reg, lev));
  else
    a.allocate(1, rows, firstCell(reg, lev), lastCell(reg, lev));
}
inline void allocateNodes(const Region& reg, int lev, RealArray& a, int rows = 0) {
  if (rows == 0)
    a.allocate(firstNode(reg, lev), lastNode(reg, lev));
  else
    a.allocate(1, rows, firstNode(reg, lev), lastNode(reg, lev));
}

// Node coordinates, face vectors, volumes and cell centres of level lev.
inline void allocateGeometry(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  for (RealArray* a : {&l.xyz, &l.si, &l.sj, &l.sk}) allocateNodes(reg, lev, *a, 3);
  allocateCells(reg, lev, l.vol);
  for (RealArray* a : {&l.limVolI, &l.limVolJ, &l.limVolK}) allocateNodes(reg, lev, *a);
  for (RealArray* a : {&l.faceFluxI, &l.faceFluxJ, &l.faceFluxK}) allocateCells(reg, lev, *a, 5);
  for (RealArray* a : {&l.faceNormalI, &l.faceNormalJ, &l.faceNormalK}) allocateNodes(reg, lev, *a, 4);
  allocateCells(reg, lev, l.xyzCentre, 3);
}
inline void allocateGeometry(Region& reg) {
  for (int l = 1; l <= static_cast<int>(reg.level.size()); ++l) allocateGeometry(reg, l);
}

// A perfect gas of constant properties; by default air with gamma 1.4.
struct Gas {
  double cp = 1004.5;
  double gamma = 1.4;
  double molarMass() const { return UNIVERSAL_GAS_CONSTANT * gamma / (cp * (gamma - 1.0)); }
  double r() const { return cp * (gamma - 1.0) / gamma; }
};

// The flow arrays of level lev that a run uses, zeroed: cv, cvOld, dv, tv
// (nTv values, laminar viscosity and conductivity in slots 1 and 2), rhs,
// diss, gradients, spectral radii, time steps, the multigrid transfers and
// the static grid speeds; the gas in column 0 of gasProps (no values per
// cell), Prandtl numbers 0.72 and 0.9.
inline void allocateFlow(Region& reg, int lev, const Gas& gas = {}, int nTv = 2) {
  Level& l = levelOf(reg, lev);
  for (RealArray* a : {&l.cv, &l.cvOld, &l.rhs, &l.diss, &l.rhsRestricted, &l.forcing}) allocateCells(reg, lev, *a, 5);
  allocateCells(reg, lev, l.dv, l.nDv);
  l.nTv = nTv;
  l.tvViscIndex = 1;
  l.tvCondIndex = 2;
  if (nTv > 0) allocateCells(reg, lev, l.tv, nTv);
  l.nGrad = 12;
  allocateCells(reg, lev, l.grad, l.nGrad);
  allocateCells(reg, lev, l.srad, 3);
  allocateCells(reg, lev, l.tstep);
  l.prlam = 0.72;
  l.prturb = 0.9;
  l.gasPerCell = {0, 0};
  l.gasProps.allocate(1, 2, 0, 1);
  for (int col = 0; col <= 1; ++col) {
    l.gasProps(1, col) = gas.cp;
    l.gasProps(2, col) = gas.molarMass();
  }
  for (RealArray* a : {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK}) a->allocate(0, 1);
  l.gridSpeedFlag = 0;
}
inline void allocateFlow(Region& reg, const Gas& gas = {}, int nTv = 2) {
  for (int l = 1; l <= static_cast<int>(reg.level.size()); ++l) allocateFlow(reg, l, gas, nTv);
}

// ---- Nodes and geometry -------------------------------------------------------------

// Node coordinates from node indices (of level 1 unless said otherwise).
using NodeMap = std::function<Vec3(int i, int j, int k)>;

// x = origin + A (i, j, k), A by rows.
inline NodeMap affineGrid(const std::array<Vec3, 3>& a, const Vec3& origin = {0.0, 0.0, 0.0}) {
  return [=](int i, int j, int k) -> Vec3 {
    return {origin[0] + a[0][0] * i + a[0][1] * j + a[0][2] * k, origin[1] + a[1][0] * i + a[1][1] * j + a[1][2] * k,
            origin[2] + a[2][0] * i + a[2][1] * j + a[2][2] * k};
  };
}

// A Cartesian grid of spacings (dx, dy, dz) with node (1, 1, 1) at the origin.
inline NodeMap boxGrid(double dx, double dy, double dz) {
  return [=](int i, int j, int k) -> Vec3 { return {(i - 1) * dx, (j - 1) * dy, (k - 1) * dz}; };
}

// A grid of unit cells with node (1, 1, 1) at the origin, mapped to space:
// node (i, j, k) at map(i - 1, j - 1, k - 1).
inline NodeMap mappedGrid(const std::function<Vec3(double x, double y, double z)>& map) {
  return [=](int i, int j, int k) { return map(i - 1.0, j - 1.0, k - 1.0); };
}

// Deterministic pseudo-random number in [-0.5, 0.5) per node and seed.
inline double nodeNoise(int i, int j, int k, int seed) {
  const double x = std::sin(i * 12.9898 + j * 78.233 + k * 37.719 + seed * 4.1414) * 43758.5453;
  return x - std::floor(x) - 0.5;
}

// Node (i, j, k) at (i dx, j dy, k dz), moved by up to +-amp/2 of the spacing
// in each direction.
inline NodeMap distortedGrid(double dx, double dy, double dz, double amp, int seed = 0) {
  return [=](int i, int j, int k) -> Vec3 {
    return {(i + amp * nodeNoise(i, j, k, seed)) * dx, (j + amp * nodeNoise(i, j, k, seed + 1)) * dy,
            (k + amp * nodeNoise(i, j, k, seed + 2)) * dz};
  };
}

// The nodes of level lev from a map of level-1 node indices: every other
// node of the next finer level.
inline NodeMap onLevel(const NodeMap& fine, int lev) {
  const int f = 1 << (lev - 1);
  return [=](int i, int j, int k) { return fine(f * (i - 1) + 1, f * (j - 1) + 1, f * (k - 1) + 1); };
}

// Dummy nodes either repeat the boundary node they lie behind (the flat dummy
// layers the start-up makes behind every patch but a connection) or continue
// the map.
enum class DummyNodes { Copies, Continued };

// Sets every node of level lev, dummy nodes included.
inline void setNodes(Region& reg, int lev, const NodeMap& map, DummyNodes dummies) {
  Level& l = levelOf(reg, lev);
  const Box b = nodeRangeWithDummies(reg, lev);
  const bool copies = dummies == DummyNodes::Copies;
  auto at = [copies](int i, int n) { return copies ? std::clamp(i, 1, n + 1) : i; };
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const Vec3 x = map(at(i, l.icells), at(j, l.jcells), at(k, l.kcells));
        double* p = l.xyz.at(nodeIndex(reg, lev, i, j, k));
        for (int d = 0; d < 3; ++d) p[d] = x[static_cast<std::size_t>(d)];
      }
}

inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Face vector of the quad a, b, c, d (in this order around it): half the
// cross product of its diagonals.
inline Vec3 quadVector(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const Vec3 v = cross(sub(c, a), sub(d, b));
  return {0.5 * v[0], 0.5 * v[1], 0.5 * v[2]};
}

// Face vectors (towards decreasing index on a right-handed grid) of every
// face whose nodes exist, and the volume (six tetrahedra around the diagonal
// from the lowest to the highest node) and centre (mean of the eight nodes)
// of every cell of level lev, from its node coordinates.
inline void computeGeometry(Region& reg, int lev) {
  Level& lv = levelOf(reg, lev);
  const Box nb = nodeRangeWithDummies(reg, lev);
  const Box cb = cellRangeWithDummies(reg, lev);
  auto x = [&](int i, int j, int k) {
    const double* p = lv.xyz.at(nodeIndex(reg, lev, i, j, k));
    return Vec3{p[0], p[1], p[2]};
  };
  auto put = [](RealArray& s, int n, const Vec3& v) {
    for (int d = 0; d < 3; ++d) s(d + 1, n) = v[static_cast<std::size_t>(d)];
  };
  for (int k = nb.kbeg; k <= nb.kend; ++k)
    for (int j = nb.jbeg; j <= nb.jend; ++j)
      for (int i = nb.ibeg; i <= nb.iend; ++i) {
        const int n = nodeIndex(reg, lev, i, j, k);
        const Vec3 p = x(i, j, k);
        if (j < nb.jend && k < nb.kend)
          put(lv.si, n, quadVector(x(i, j + 1, k), p, x(i, j, k + 1), x(i, j + 1, k + 1)));
        if (k < nb.kend && i < nb.iend)
          put(lv.sj, n, quadVector(x(i, j, k + 1), p, x(i + 1, j, k), x(i + 1, j, k + 1)));
        if (i < nb.iend && j < nb.jend)
          put(lv.sk, n, quadVector(x(i + 1, j, k), p, x(i, j + 1, k), x(i + 1, j + 1, k)));
      }
  static constexpr int kTets[6][2] = {{1, 2}, {2, 3}, {3, 7}, {7, 4}, {4, 5}, {5, 1}};
  for (int k = cb.kbeg; k <= cb.kend; ++k)
    for (int j = cb.jbeg; j <= cb.jend; ++j)
      for (int i = cb.ibeg; i <= cb.iend; ++i) {
        const Vec3 c[8] = {x(i, j, k),     x(i + 1, j, k),     x(i + 1, j + 1, k),     x(i, j + 1, k),
                           x(i, j, k + 1), x(i + 1, j, k + 1), x(i + 1, j + 1, k + 1), x(i, j + 1, k + 1)};
        double v = 0.0;
        for (const auto& t : kTets) v += dot(sub(c[t[0]], c[0]), cross(sub(c[t[1]], c[0]), sub(c[6], c[0]))) / 6.0;
        const int n = cellIndex(reg, lev, i, j, k);
        lv.vol(n) = v;
        for (int d = 0; d < 3; ++d) {
          double s = 0.0;
          for (const Vec3& q : c) s += q[static_cast<std::size_t>(d)];
          lv.xyzCentre(d + 1, n) = s / 8.0;
        }
      }
  computeLimiterVolumes(reg, lev);
  computeFaceNormals(reg, lev);
}

inline Vec3 cellCentre(const Region& reg, int lev, int i, int j, int k) {
  const double* p = levelOf(reg, lev).xyzCentre.at(cellIndex(reg, lev, i, j, k));
  return {p[0], p[1], p[2]};
}

// ---- Flow states -----------------------------------------------------------------

// Conservative variables of density, velocity and pressure.
inline Cons conservative(double rho, double u, double v, double w, double p, double gamma = 1.4) {
  return {rho, rho * u, rho * v, rho * w, p / (gamma - 1.0) + 0.5 * rho * (u * u + v * v + w * w)};
}

// Density, velocity and pressure of a cell.
struct Prim {
  double rho, u, v, w, p;
};
inline Cons conservative(const Prim& q, double gamma = 1.4) { return conservative(q.rho, q.u, q.v, q.w, q.p, gamma); }

// The gas of level lev: cp, the gas constant and gamma from gasProps.
struct LevelGas {
  double cp, r, gamma;
};
inline LevelGas levelGas(const Level& l) {
  const double cp = l.gasProps(1, 0), r = UNIVERSAL_GAS_CONSTANT / l.gasProps(2, 0);
  return {cp, r, cp / (cp - r)};
}

// cv, the dependent variables u, v, w, T, p, c and, in a Navier-Stokes
// region, the laminar viscosity reg.visc (a constant law) and the
// conductivity it gives, of cell n of level lev at the state q.
inline void setCell(Region& reg, int lev, int n, const Prim& q) {
  Level& l = levelOf(reg, lev);
  const LevelGas gas = levelGas(l);
  const Cons c = conservative(q, gas.gamma);
  for (int m = 0; m < 5; ++m) l.cv(m + 1, n) = c[static_cast<std::size_t>(m)];
  const double dv[6] = {q.u, q.v, q.w, q.p / (q.rho * gas.r), q.p, std::sqrt(gas.gamma * q.p / q.rho)};
  for (int m = 0; m < 6; ++m) l.dv(m + 1, n) = dv[m];
  if (reg.flowModel == 1 && l.nTv >= 2) {
    l.tv(1, n) = reg.visc;
    l.tv(2, n) = reg.visc * gas.cp / l.prlam;
  }
}

// The dependent variables of every cell of level lev from its cv (after cv
// was set by hand).
inline void updateDependent(Region& reg, int lev) {
  Level& l = levelOf(reg, lev);
  const double gm1 = levelGas(l).gamma - 1.0;
  for (int n = firstCell(reg, lev); n <= lastCell(reg, lev); ++n) {
    const double rho = l.cv(1, n);
    const double u = l.cv(2, n) / rho, v = l.cv(3, n) / rho, w = l.cv(4, n) / rho;
    setCell(reg, lev, n, {rho, u, v, w, gm1 * (l.cv(5, n) - 0.5 * rho * (u * u + v * v + w * w))});
  }
}

// Every cell of level lev (dummy layers included) at state(i, j, k).
inline void setState(Region& reg, int lev, const std::function<Prim(int i, int j, int k)>& state) {
  forEachCell(reg, lev, [&](int i, int j, int k, int n) { setCell(reg, lev, n, state(i, j, k)); });
}

// A valid state that differs from cell to cell, dummy cells included.
inline Prim distinctState(int i, int j, int k) {
  return {1.0 + 0.01 * i + 0.02 * j + 0.03 * k, 10.0 + i, 5.0 - 2.0 * j + k, 3.0 * k - i,
          1e5 + 10.0 * i * j + 100.0 * k};
}

// The same from the position of the cell centre.
inline void setStateAt(Region& reg, int lev, const std::function<Prim(const Vec3& x)>& state) {
  setState(reg, lev, [&](int i, int j, int k) { return state(cellCentre(reg, lev, i, j, k)); });
}

inline void setUniform(Region& reg, int lev, const Prim& q) {
  setState(reg, lev, [&](int, int, int) { return q; });
}

// Every cell of level lev at the conservative variables q, and the
// dependent variables they give.
inline void setUniform(Region& reg, int lev, const Cons& q) {
  Level& l = levelOf(reg, lev);
  for (int n = firstCell(reg, lev); n <= lastCell(reg, lev); ++n)
    for (int m = 0; m < 5; ++m) l.cv(m + 1, n) = q[static_cast<std::size_t>(m)];
  updateDependent(reg, lev);
}

// ---- One region ready for the flow routines --------------------------------------

struct FlowCase {
  int nLevels = 1;
  int bcType = BC_FARF;  // of the six whole-face patches; 0: no patches
  int flowModel = 0;
  Gas gas{};
  DummyNodes dummies = DummyNodes::Continued;
  int dumcells = 2;
};

// Regions without patches whose dummy nodes repeat the boundary nodes.
inline const FlowCase kBare{.bcType = 0, .dummies = DummyNodes::Copies};
// Navier-Stokes regions without patches.
inline const FlowCase kNoPatches{.bcType = 0, .flowModel = 1};

// Level lev of reg with ni x nj x nk cells, built anew: the flow arrays and
// the geometry from the node map of that level's indices, and one
// whole-face patch of type bcType per face.
inline void buildLevel(Region& reg, int lev, int ni, int nj, int nk, const NodeMap& nodes, const FlowCase& o = {}) {
  if (static_cast<int>(reg.level.size()) < lev) reg.level.resize(static_cast<std::size_t>(lev));
  Level& l = levelOf(reg, lev);
  l = Level{};
  l.icells = ni;
  l.jcells = nj;
  l.kcells = nk;
  allocateGeometry(reg, lev);
  allocateFlow(reg, lev, o.gas);
  setNodes(reg, lev, nodes, o.dummies);
  computeGeometry(reg, lev);
  if (o.bcType == 0) return;
  for (int f = 1; f <= 6; ++f) l.patch.push_back(facePatch(l, f, o.bcType));
  reg.nPatches = 6;
}

// A region of ni x nj x nk cells on level 1 (halved on each coarser level),
// two dummy layers (or as many as said), nodes from the map of level-1
// indices, every flow array and one patch per face; it holds the gas and a
// constant viscosity of 1.8e-5, and the central scheme (second order, k2 0.5,
// k4 1/64) on stage 1.
inline Region flowRegion(int ni, int nj, int nk, const NodeMap& nodes, const FlowCase& o = {}) {
  Region reg = makeRegion(ni, nj, nk, o.dumcells, o.nLevels);
  reg.flowModel = o.flowModel;
  reg.cp = o.gas.cp;
  reg.gamma = o.gas.gamma;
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
  for (int l = 1; l <= o.nLevels; ++l) {
    const Level& lev = levelOf(reg, l);
    buildLevel(reg, l, lev.icells, lev.jcells, lev.kcells, onLevel(nodes, l), o);
  }
  return reg;
}

// Appends a flow region to the case; returns its number.
inline int addFlowRegion(Global& g, int ni, int nj, int nk, const NodeMap& nodes, const FlowCase& o = {}) {
  return addRegion(g, flowRegion(ni, nj, nk, nodes, o));
}

// A case of one flow region, with a scratch array for the line solvers.
inline Global flowCase(int ni, int nj, int nk, const NodeMap& nodes, const FlowCase& o = {}) {
  Global g = makeGlobal({flowRegion(ni, nj, nk, nodes, o)}, o.nLevels);
  g.curLevel = 1;
  const int n = std::max(ni, std::max(nj, nk)) + 6;
  g.work1Size = n * n;
  g.work1.allocate(1, g.work1Size);
  return g;
}

// ---- A Spalart-Allmaras region -----------------------------------------------------

// One level of ni x nj x nk cells with the arrays of the eddy viscosity and
// the turbulence wall condition: two dummy layers, tv with the effective
// viscosity and conductivity in slots 3 and 4 (-1 and -2 to start with), and
// one patch of type bcType per face. Density 1.2 everywhere; the working
// variable and the laminar values differ from cell to cell, so that a wrong
// cell shows.
inline Region turbulentRegion(int ni, int nj, int nk, int bcType = BC_SLIPW) {
  Region reg = makeRegion(ni, nj, nk);
  reg.flowModel = 1;
  reg.turbModel = 2;
  reg.cv1 = 7.1;
  addFacePatches(reg, bcType);
  Level& l = levelOf(reg, 1);
  l.nTv = 4;
  l.tvViscIndex = 3;
  l.tvCondIndex = 4;
  l.prturb = 0.9;
  l.nTurbEq = 1;
  allocateCells(reg, 1, l.cv, 5);
  allocateCells(reg, 1, l.tv, 4);
  allocateCells(reg, 1, l.turbVar, 1);
  l.gasProps.allocate(1, 2, 0, 1);
  l.gasProps(1, 0) = 1004.5;
  const int c0 = firstCell(reg, 1);
  for (int c = c0; c <= lastCell(reg, 1); ++c) {
    l.cv(1, c) = 1.2;
    l.turbVar(1, c) = 1.0e-4 * (1 + c - c0);
    l.tv(1, c) = 1.0e-5 * (1 + c - c0);
    l.tv(2, c) = 2.0e-2 * (1 + c - c0);
    l.tv(3, c) = -1.0;
    l.tv(4, c) = -2.0;
  }
  return reg;
}

// Adds the Spalart-Allmaras model to a Navier-Stokes region built by
// flowRegion: the model's constants with cw1 derived from them, the
// five-stage blending factors, tv with the effective viscosity and
// conductivity in slots 3 and 4, and on every level the turbulence arrays
// zeroed (with the time levels of dual time stepping on level 1 when asked
// for) and a wall distance of 1 (squared) everywhere.
inline void addSpalartAllmaras(Region& reg, bool dualTime = false) {
  reg.turbModel = 2;
  setSpalartAllmarasConstants(reg);
  reg.cw1 = reg.cb1 / (reg.kappa * reg.kappa) + (1.0 + reg.cb2) / reg.sigma;
  reg.turbBeta = {1.0, 0.0, 0.56, 0.0, 0.44};
  for (int lev = 1; lev <= static_cast<int>(reg.level.size()); ++lev) {
    Level& l = levelOf(reg, lev);
    l.nTurbEq = 1;
    l.nTurbGrad = 3;
    l.nTv = 4;
    l.tvViscIndex = 3;
    l.tvCondIndex = 4;
    RealArray laminar = l.tv;
    allocateCells(reg, lev, l.tv, 4);
    for (int n = firstCell(reg, lev); n <= lastCell(reg, lev); ++n)
      for (int m = 1; m <= 2; ++m) l.tv(m, n) = laminar(m, n);
    for (RealArray* a : {&l.turbVar, &l.turbVarOld, &l.turbRhs, &l.turbDiss, &l.turbJac}) allocateCells(reg, lev, *a, 1);
    if (dualTime && lev == 1)
      for (RealArray* a : {&l.turbVarN, &l.turbVarNm1, &l.turbVarNm2, &l.turbTimeSource}) allocateCells(reg, lev, *a, 1);
    allocateCells(reg, lev, l.turbGrad, 3);
    allocateCells(reg, lev, l.wallDist);
    l.wallDist.fill(1.0);
  }
}

// The Spalart-Allmaras arrays on every level of a region that has its flow
// arrays: one equation, its three gradient components, tv widened to the
// effective viscosity and conductivity in slots 3 and 4 (-1 and -2 to start
// with, the laminar slots 1.8e-5 and 0.025), density 1.2 in every cell, the
// working variable 0.
inline void allocateTurbulence(Region& reg) {
  reg.flowModel = 1;
  reg.turbModel = 2;
  reg.cv1 = 7.1;
  for (int lev = 1; lev <= static_cast<int>(reg.level.size()); ++lev) {
    Level& l = levelOf(reg, lev);
    l.nTurbEq = 1;
    l.nTurbGrad = 3;
    allocateCells(reg, lev, l.turbVar, 1);
    allocateCells(reg, lev, l.turbGrad, 3);
    l.nTv = 4;
    l.tvViscIndex = 3;
    l.tvCondIndex = 4;
    allocateCells(reg, lev, l.tv, 4);
    forEachCell(reg, lev, [&](int, int, int, int n) {
      l.cv(1, n) = 1.2;
      l.tv(1, n) = 1.8e-5;
      l.tv(2, n) = 0.025;
      l.tv(3, n) = -1.0;
      l.tv(4, n) = -2.0;
    });
  }
}

// ---- Blocks cut into regions ---------------------------------------------------------

// The cells lo..hi (level 1) of an uncut block, as a region with its own
// index directions: its axis a runs along block axis axis[a], forwards
// (sign +1) or backwards (-1).
struct Piece {
  Ijk lo, hi;
  Ijk axis{0, 1, 2};
  Ijk sign{1, 1, 1};
};

// A structured block cut into pieces, each a region; every level is cut at
// its own resolution, so the piece bounds must lie on coarse-cell boundaries
// of every level used. A face bordering another piece gets a connection
// patch of type connectType; an outer face a patch of type outerType, or
// none when outerType is 0 (the patches are then numbered in face order).
struct CutBlock {
  Ijk n;  // cells of the uncut block (level 1)
  std::vector<Piece> pieces;
  int nLevels = 1;
  int outerType = BC_NOSLIP;
  int connectType = BC_CONNECT;
  int dumcells = 2;

  int scale(int lev) const { return 1 << (lev - 1); }
  Ijk loAt(const Piece& p, int lev) const {
    return {(p.lo[0] - 1) / scale(lev) + 1, (p.lo[1] - 1) / scale(lev) + 1, (p.lo[2] - 1) / scale(lev) + 1};
  }
  Ijk hiAt(const Piece& p, int lev) const { return {p.hi[0] / scale(lev), p.hi[1] / scale(lev), p.hi[2] / scale(lev)}; }
  Ijk blockCells(int lev) const { return {n[0] / scale(lev), n[1] / scale(lev), n[2] / scale(lev)}; }
  Ijk cells(int r, int lev) const {
    const Piece& p = pieces[static_cast<std::size_t>(r - 1)];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk c{};
    for (int a = 0; a < 3; ++a) c[a] = hi[p.axis[a]] - lo[p.axis[a]] + 1;
    return c;
  }
  // Cell of the uncut block at the position of cell c of region r (dummy cells too).
  Ijk toBlock(int r, int lev, const Ijk& c) const {
    const Piece& p = pieces[static_cast<std::size_t>(r - 1)];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk b{};
    for (int a = 0; a < 3; ++a) {
      const int ax = p.axis[a];
      b[ax] = p.sign[a] > 0 ? lo[ax] + c[a] - 1 : hi[ax] - c[a] + 1;
    }
    return b;
  }
  Ijk toLocal(int r, int lev, const Ijk& b) const {
    const Piece& p = pieces[static_cast<std::size_t>(r - 1)];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk c{};
    for (int a = 0; a < 3; ++a) {
      const int ax = p.axis[a];
      c[a] = p.sign[a] > 0 ? b[ax] - lo[ax] + 1 : hi[ax] - b[ax] + 1;
    }
    return c;
  }
  // Node of the uncut block (level-1 indices) at node c of region r on level lev.
  Ijk blockNode(int r, int lev, const Ijk& c) const {
    const Piece& p = pieces[static_cast<std::size_t>(r - 1)];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk b{};
    for (int a = 0; a < 3; ++a) {
      const int ax = p.axis[a];
      const int node = p.sign[a] > 0 ? lo[ax] + c[a] - 1 : hi[ax] - c[a] + 2;
      b[ax] = scale(lev) * (node - 1) + 1;
    }
    return b;
  }
  bool inside(int lev, const Ijk& b) const {
    const Ijk nb = blockCells(lev);
    for (int a = 0; a < 3; ++a)
      if (b[a] < 1 || b[a] > nb[a]) return false;
    return true;
  }
  // Region holding block cell b, 0 outside the block.
  int owner(int lev, const Ijk& b) const {
    for (int r = 1; r <= static_cast<int>(pieces.size()); ++r) {
      const Ijk lo = loAt(pieces[static_cast<std::size_t>(r - 1)], lev);
      const Ijk hi = hiAt(pieces[static_cast<std::size_t>(r - 1)], lev);
      bool in = true;
      for (int a = 0; a < 3; ++a) in = in && lo[a] <= b[a] && b[a] <= hi[a];
      if (in) return r;
    }
    return 0;
  }
};

// Normal axis and in-face axes (first, second) of a face.
inline void faceAxes(int face, int& normal, int& e1, int& e2) {
  normal = (face - 1) / 2;
  static constexpr int kFirst[3] = {1, 2, 0}, kSecond[3] = {2, 0, 1};
  e1 = kFirst[normal];
  e2 = kSecond[normal];
}

// The patch of face `face` of region r on level lev (srcPatch still to be
// numbered).
inline Patch cutBlockPatch(const CutBlock& cb, int r, int lev, int face) {
  const Ijk n = cb.cells(r, lev);
  int nrm, e1, e2;
  faceAxes(face, nrm, e1, e2);
  Patch p = makePatch(cb.outerType, face, 1, n[e1], 1, n[e2]);
  p.bcDefined = 1;
  p.turbBcDefined = 1;

  // The cell across the face from a boundary cell, in the neighbour's indices.
  const bool low = face % 2 == 1;
  auto across = [&](int a1, int a2, int& s) {
    Ijk c{};
    c[nrm] = low ? 0 : n[nrm] + 1;
    c[e1] = a1;
    c[e2] = a2;
    const Ijk b = cb.toBlock(r, lev, c);
    s = cb.owner(lev, b);
    return s > 0 ? cb.toLocal(s, lev, b) : Ijk{};
  };
  int s = 0;
  const Ijk q00 = across(1, 1, s);
  if (s == 0) return p;
  int s1, s2;
  const Ijk q10 = across(n[e1], 1, s1), q01 = across(1, n[e2], s2);

  // The neighbour's face: its normal axis lies along the same block axis, and
  // the step out of this region is the step into the neighbour.
  const Piece& me = cb.pieces[static_cast<std::size_t>(r - 1)];
  const Piece& src = cb.pieces[static_cast<std::size_t>(s - 1)];
  const int blockAxis = me.axis[nrm];
  const int outward = (low ? -1 : 1) * me.sign[nrm];  // along the block axis
  int srcNormal = 0;
  while (src.axis[srcNormal] != blockAxis) ++srcNormal;
  const int inward = outward * src.sign[srcNormal];
  const int srcFace = 2 * srcNormal + (inward > 0 ? 1 : 2);
  int sn, f1, f2;
  faceAxes(srcFace, sn, f1, f2);

  p.bcType = cb.connectType;
  p.srcRegion = s;
  p.srcFace = srcFace;
  p.aligned = src.axis[f1] == me.axis[e1] ? 1 : 0;
  const Ijk& alongFirst = p.aligned == 1 ? q10 : q01;   // the cell at the end of the source's first range
  const Ijk& alongSecond = p.aligned == 1 ? q01 : q10;  // ... and of its second range
  p.srcBeg1 = q00[f1];
  p.srcEnd1 = alongFirst[f1];
  p.srcBeg2 = q00[f2];
  p.srcEnd2 = alongSecond[f2];
  return p;
}

// The regions of a cut block with their patches on every level; no arrays.
inline Global cutBlockCase(const CutBlock& cb) {
  std::vector<Region> regions;
  for (int r = 1; r <= static_cast<int>(cb.pieces.size()); ++r) {
    Region reg = makeRegion(0, 0, 0, cb.dumcells, cb.nLevels);
    for (int lev = 1; lev <= cb.nLevels; ++lev) {
      Level& l = levelOf(reg, lev);
      const Ijk n = cb.cells(r, lev);
      l.icells = n[0];
      l.jcells = n[1];
      l.kcells = n[2];
      for (int f = 1; f <= 6; ++f) {
        const Patch p = cutBlockPatch(cb, r, lev, f);
        if (p.bcType != 0) l.patch.push_back(p);
      }
    }
    reg.nPatches = static_cast<int>(levelOf(reg, 1).patch.size());
    regions.push_back(std::move(reg));
  }
  Global g = makeGlobal(std::move(regions), cb.nLevels);
  // A connection's source patch: the patch on the source face.
  for (Region& reg : g.regions)
    for (Level& l : reg.level)
      for (Patch& p : l.patch) {
        if (p.srcRegion == NOT_CONNECTED) continue;
        const std::vector<Patch>& src = g.regions[static_cast<std::size_t>(p.srcRegion - 1)].level.at(0).patch;
        for (std::size_t q = 0; q < src.size(); ++q)
          if (src[q].face == p.srcFace) p.srcPatch = static_cast<int>(q) + 1;
      }
  return g;
}

// One region of the whole block of ni x nj x nk cells.
inline CutBlock wholeBlock(int ni, int nj, int nk, int nLevels = 1) {
  return CutBlock{{ni, nj, nk}, {Piece{{1, 1, 1}, {ni, nj, nk}}}, nLevels};
}

// Own i along block j, own j backwards along block i: a quarter turn about k.
inline Piece turnedPiece(Ijk lo, Ijk hi) { return Piece{lo, hi, {1, 0, 2}, {1, -1, 1}}; }

// 12 x 8 x 6 cells cut in two along i.
inline CutBlock cutAlongI(int nLevels) {
  return CutBlock{{12, 8, 6}, {Piece{{1, 1, 1}, {4, 8, 6}}, Piece{{5, 1, 1}, {12, 8, 6}}}, nLevels};
}

// 8 x 12 x 12 cells cut in two along k, the second piece turned: its patch
// pairs with a source whose indices run the other way round (aligned 0) and
// one of whose ranges runs backwards.
inline CutBlock cutAlongKTurned(int nLevels) {
  return CutBlock{{8, 12, 12}, {Piece{{1, 1, 1}, {8, 12, 4}}, turnedPiece({1, 1, 5}, {8, 12, 12})}, nLevels};
}

// 12 x 12 x 6 cells cut along i at 4 and along j at 8 into four pieces; with
// turnLast the fourth (the one diagonal to the first) is turned.
inline CutBlock cutIntoFour(int nLevels, bool turnLast) {
  CutBlock cb{{12, 12, 6},
              {Piece{{1, 1, 1}, {4, 8, 6}}, Piece{{5, 1, 1}, {12, 8, 6}}, Piece{{1, 9, 1}, {4, 12, 6}},
               Piece{{5, 9, 1}, {12, 12, 6}}},
              nLevels};
  if (turnLast) cb.pieces[3] = turnedPiece({5, 9, 1}, {12, 12, 6});
  return cb;
}

// ---- Regions on two processors ----------------------------------------------------

// Buffers and exchange counts, flow and turbulence, for the regions of a
// case spread over processors (their proc fields), as the start-up would
// create them, each buffer large enough for every message of its patch or
// region pair.
inline void allocateExchangeBuffers(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    for (Level& l : reg.level) {
      for (Patch& p : l.patch) {
        const int n = 2 * (std::abs(p.end1 - p.beg1) + 2) * (std::abs(p.end2 - p.beg2) + 2) * 12;
        for (RealArray* b : {&p.sendBuf, &p.recvBuf, &p.turbSendBuf, &p.turbRecvBuf}) b->allocate(1, n);
      }
      l.sendList.assign(static_cast<std::size_t>(g.nRegions), RegionExchange{});
      l.recvList.assign(static_cast<std::size_t>(g.nRegions), RegionExchange{});
    }
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    for (int lv = 1; lv <= static_cast<int>(reg.level.size()); ++lv) {
      Level& l = levelOf(reg, lv);
      for (int n = 0; n < 20; ++n) {
        const EdgeSource& es =
            n < 12 ? l.edge[static_cast<std::size_t>(n)] : l.corner[static_cast<std::size_t>(n - 12)];
        for (const SourceCell& sc : es.src) {
          if (sc.srcRegion < 1 || regionOf(g, sc.srcRegion).proc == reg.proc) continue;
          l.recvList[static_cast<std::size_t>(sc.srcRegion - 1)].nCells++;
          levelOf(regionOf(g, sc.srcRegion), lv).sendList[static_cast<std::size_t>(r - 1)].nCells++;
        }
      }
    }
  }
  for (Region& reg : g.regions)
    for (Level& l : reg.level)
      for (auto* list : {&l.sendList, &l.recvList})
        for (RegionExchange& ex : *list)
          if (ex.nCells > 0) {
            ex.buf.allocate(1, 5 * ex.nCells);
            ex.turbBuf.allocate(1, 5 * ex.nCells);
          }
}

// Moves every packed buffer of level lev, flow and turbulence, to its receiver.
inline void transferExchangeBuffers(Global& g, int lev) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    Level& l = levelOf(reg, lev);
    for (Patch& p : l.patch) {
      if (!isConnection(p.bcType)) continue;
      Region& src = regionOf(g, p.srcRegion);
      if (src.proc == reg.proc) continue;
      Patch& sp = patchOf(levelOf(src, lev), p.srcPatch);
      sp.recvBuf = p.sendBuf;
      sp.turbRecvBuf = p.turbSendBuf;
    }
    for (int s = 1; s <= g.nRegions; ++s) {
      if (regionOf(g, s).proc == reg.proc) continue;
      RegionExchange& in = levelOf(regionOf(g, s), lev).recvList[static_cast<std::size_t>(r - 1)];
      const RegionExchange& out = l.sendList[static_cast<std::size_t>(s - 1)];
      in.buf = out.buf;
      in.turbBuf = out.turbBuf;
    }
  }
}

// ---- Cases as the topology file describes them -----------------------------------------

struct PatchSpec {
  int bcType = BC_NOSLIP;
  int face = 1;
  int beg1 = 1, end1 = 1, beg2 = 1, end2 = 1;
};

struct RegionSpec {
  int ni = 4, nj = 4, nk = 4;
  std::vector<PatchSpec> patches;
};

// A patch with the boundary-data defaults of a freshly read topology.
inline Patch topologyPatch(const PatchSpec& s) {
  Patch p = makePatch(s.bcType, s.face, s.beg1, s.end1, s.beg2, s.end2);
  p.maxChange = 1.0;
  const int t = s.bcType;
  p.bcDefined =
      (t == BC_INFLOW || t == BC_OUTFLOW || t == BC_SLIPW || t == BC_NOSLIP || t == BC_FARF || t == BC_INJECT) ? 0 : 1;
  p.turbBcDefined = (t == BC_INFLOW || t == BC_FARF || t == BC_INJECT) ? 0 : 1;
  return p;
}

// The regions of a case on one processor as read from the topology file:
// level-1 cell counts and patches, the coarser levels still empty.
inline Global topologyCase(const std::vector<RegionSpec>& regions, int nLevels = 1) {
  std::vector<Region> regs;
  for (const RegionSpec& s : regions) {
    Region reg = makeRegion(0, 0, 0, 2, nLevels);
    Level& l1 = levelOf(reg, 1);
    l1.icells = s.ni;
    l1.jcells = s.nj;
    l1.kcells = s.nk;
    for (const PatchSpec& p : s.patches) l1.patch.push_back(topologyPatch(p));
    reg.nPatches = static_cast<int>(s.patches.size());
    regs.push_back(std::move(reg));
  }
  return makeGlobal(std::move(regs), nLevels);
}

}  // namespace vorn::test
