// Test-only multigrid case: one box region of ni x nj x nk unit cells on
// level 1 with its coarse levels, six whole-face patches per level, and the
// level arrays the transfers between levels use.
#pragma once

#include <array>
#include <cmath>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::test {

constexpr double MG_CP = 1004.5;
constexpr double MG_MOLAR_MASS = 28.96;

// Patch of the whole face `face` of a level.
inline Patch wholeFacePatch(const Level& lev, int face, int bcType) {
  Patch p;
  p.bcType = bcType;
  p.face = face;
  p.beg1 = 1;
  p.beg2 = 1;
  if (face <= 2) {
    p.end1 = lev.jcells;
    p.end2 = lev.kcells;
  } else if (face <= 4) {
    p.end1 = lev.kcells;
    p.end2 = lev.icells;
  } else {
    p.end1 = lev.icells;
    p.end2 = lev.jcells;
  }
  return p;
}

// Cell volumes of a Cartesian grid of unit cells on level 1, 2 x 2 x 2
// times larger on every coarser level (dummy cells as large as the interior).
inline Global multigridCase(int ni, int nj, int nk, int nLevels, const std::array<int, 6>& bcTypes, int nTv = 0) {
  Global g;
  g.nLevels = nLevels;
  g.startLevel = 1;
  g.curLevel = 1;
  g.mgCycle = 1;
  g.nRegions = 1;
  g.gasPropsPending.fill(1);
  g.regions.resize(1);
  Region& reg = g.regions[0];
  reg.active = 1;
  reg.dumcells = 2;
  reg.curLevel = 1;
  reg.flowModel = nTv > 0 ? 1 : 0;
  reg.level.resize(static_cast<std::size_t>(nLevels));
  for (int l = 1; l <= nLevels; ++l) {
    Level& lev = levelOf(reg, l);
    lev.icells = ni >> (l - 1);
    lev.jcells = nj >> (l - 1);
    lev.kcells = nk >> (l - 1);
    lev.nTv = nTv;
    for (int f = 1; f <= 6; ++f) lev.patch.push_back(wholeFacePatch(lev, f, bcTypes[static_cast<std::size_t>(f - 1)]));
    const Box b = cellRangeWithDummies(reg, l);
    const Strides s = cellStrides(reg, l);
    const int c0 = linearIndex(b.ibeg, b.jbeg, b.kbeg, s), c1 = linearIndex(b.iend, b.jend, b.kend, s);
    for (RealArray* a : {&lev.cv, &lev.cvOld, &lev.rhs, &lev.diss, &lev.rhsRestricted, &lev.forcing})
      a->allocate(1, 5, c0, c1);
    lev.dv.allocate(1, lev.nDv, c0, c1);
    if (nTv > 0) lev.tv.allocate(1, nTv, c0, c1);
    lev.vol.allocate(c0, c1);
    lev.vol.fill(std::pow(8.0, l - 1));
    lev.gasProps.allocate(1, 2, 0, 1);
    lev.gasProps(1, 0) = MG_CP;
    lev.gasProps(2, 0) = MG_MOLAR_MASS;
  }
  reg.nPatches = 6;
  return g;
}

inline Region& mgRegion(Global& g) { return g.regions[0]; }
inline Level& mgLevel(Global& g, int l) { return levelOf(g.regions[0], l); }
inline int mgCell(Global& g, int l, int i, int j, int k) { return linearIndex(i, j, k, cellStrides(mgRegion(g), l)); }

inline bool isInterior(const Level& lev, int i, int j, int k) {
  return i >= 1 && i <= lev.icells && j >= 1 && j <= lev.jcells && k >= 1 && k <= lev.kcells;
}

// Calls fn(i, j, k, linear index) for every cell of level l, dummy layers included.
template <class Fn>
void forAllCells(Global& g, int l, Fn&& fn) {
  const Box b = cellRangeWithDummies(mgRegion(g), l);
  const Strides s = cellStrides(mgRegion(g), l);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) fn(i, j, k, linearIndex(i, j, k, s));
}

}  // namespace vorn::test
