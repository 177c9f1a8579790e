// Test-only construction of case records: regions with their levels and
// patches, and the level arrays a test needs, without the topology and input
// readers or the allocation of the solver.
#pragma once

#include <array>
#include <functional>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::test::grid {

// A region of ni x nj x nk cells on level 1 with nd dummy layers and nLevels
// levels, the coarse counts halved.
inline Region makeRegion(int ni, int nj, int nk, int nd = 2, int nLevels = 1) {
  Region reg;
  reg.active = 1;
  reg.dumcells = nd;
  reg.curLevel = 1;
  reg.level.resize(static_cast<std::size_t>(nLevels));
  for (int l = 0; l < nLevels; ++l) {
    Level& lev = reg.level[static_cast<std::size_t>(l)];
    lev.icells = ni >> l;
    lev.jcells = nj >> l;
    lev.kcells = nk >> l;
  }
  return reg;
}

// A patch covering the whole face (cell counts of each level), on every level.
inline void addFacePatch(Region& reg, int face, int bcType) {
  for (std::size_t l = 0; l < reg.level.size(); ++l) {
    Level& lev = reg.level[l];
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
    lev.patch.push_back(p);
  }
  reg.nPatches = static_cast<int>(reg.level[0].patch.size());
}

// A patch of the six faces each, of the given types (faces 1..6).
inline void addSixPatches(Region& reg, const std::array<int, 6>& types) {
  for (int f = 1; f <= 6; ++f) addFacePatch(reg, f, types[static_cast<std::size_t>(f - 1)]);
}

inline long long firstCell(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  return linearIndex(b.ibeg, b.jbeg, b.kbeg, cellStrides(reg, lev));
}
inline long long lastCell(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  return linearIndex(b.iend, b.jend, b.kend, cellStrides(reg, lev));
}
inline long long firstNode(const Region& reg, int lev) {
  const Box b = nodeRangeWithDummies(reg, lev);
  return linearIndex(b.ibeg, b.jbeg, b.kbeg, nodeStrides(reg, lev));
}
inline long long lastNode(const Region& reg, int lev) {
  const Box b = nodeRangeWithDummies(reg, lev);
  return linearIndex(b.iend, b.jend, b.kend, nodeStrides(reg, lev));
}

// Node coordinates and face vectors (1:3, Nd), volumes (Cd) and cell centres
// (1:3, Cd) of every level.
inline void allocateGeometry(Region& reg) {
  for (int l = 1; l <= static_cast<int>(reg.level.size()); ++l) {
    Level& lev = levelOf(reg, l);
    const long long n0 = firstNode(reg, l), n1 = lastNode(reg, l);
    const long long c0 = firstCell(reg, l), c1 = lastCell(reg, l);
    lev.xyz.allocate(1, 3, n0, n1);
    lev.si.allocate(1, 3, n0, n1);
    lev.sj.allocate(1, 3, n0, n1);
    lev.sk.allocate(1, 3, n0, n1);
    lev.vol.allocate(c0, c1);
    lev.xyzCentre.allocate(1, 3, c0, c1);
  }
}

using NodeMap = std::function<std::array<double, 3>(int i, int j, int k)>;

// Sets every node of level lev, dummy nodes included. With copies the dummy
// nodes repeat the nearest boundary node (the flat dummy layers of the
// solver's start-up); otherwise the map is continued into them.
inline void setNodes(Region& reg, int lev, const NodeMap& f, bool copies) {
  Level& l = levelOf(reg, lev);
  const Box b = nodeRangeWithDummies(reg, lev);
  const Strides s = nodeStrides(reg, lev);
  auto clampTo = [](int i, int n) { return i < 1 ? 1 : (i > n + 1 ? n + 1 : i); };
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const std::array<double, 3> x = copies ? f(clampTo(i, l.icells), clampTo(j, l.jcells), clampTo(k, l.kcells))
                                               : f(i, j, k);
        double* p = l.xyz.at(linearIndex(i, j, k, s));
        p[0] = x[0];
        p[1] = x[1];
        p[2] = x[2];
      }
}

// A Global of the given regions (all on processor 0, active).
inline Global makeGlobal(std::vector<Region> regions, int nLevels = 1) {
  Global g;
  g.nLevels = nLevels;
  g.nRegions = static_cast<int>(regions.size());
  g.regions = std::move(regions);
  for (int r = 1; r <= g.nRegions; ++r) {
    regionOf(g, r).localIndex = r;
    regionOf(g, r).proc = 0;
  }
  return g;
}

}  // namespace vorn::test::grid
