// The cell walks that the flow and the turbulence model share when they
// complete the dummy cells at block edges and corners: the order of the
// edge means, the strips along the borders of a wall-type patch, and the runs
// along i of the cells of a box that a step has set.
#pragma once

#include <array>
#include <cstddef>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::edges {

// Calls mean(dest, a, b) for every dummy cell dest of the 12 block edges of
// the region's current level, a and b being its two neighbours one layer
// closer to the block in its two dummy directions. The layers run from the
// block outwards, so every mean reads face dummy cells or cells set before
// it; the last pass runs over the k dummy layers too and so fills the
// corners from the edges.
template <typename Mean>
inline void forEachEdgeMean(const Region& reg, Mean&& mean) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const int nd = reg.dumcells;
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  const Strides st = cellStrides(reg, lev);
  const int di = 1, dj = st.di, dk = st.dij;
  auto idx = [&](int i, int j, int k) { return linearIndex(i, j, k, st); };

  // Edges along i: 9, 10 (j-min), 12, 11 (j-max).
  for (int i = 1; i <= ni; ++i) {
    for (int j = 0; j >= 1 - nd; --j) {
      for (int k = 0; k >= 1 - nd; --k) mean(idx(i, j, k), idx(i, j, k) + dj, idx(i, j, k) + dk);
      for (int k = nk + 1; k <= nk + nd; ++k) mean(idx(i, j, k), idx(i, j, k) + dj, idx(i, j, k) - dk);
    }
    for (int j = nj + 1; j <= nj + nd; ++j) {
      for (int k = 0; k >= 1 - nd; --k) mean(idx(i, j, k), idx(i, j, k) - dj, idx(i, j, k) + dk);
      for (int k = nk + 1; k <= nk + nd; ++k) mean(idx(i, j, k), idx(i, j, k) - dj, idx(i, j, k) - dk);
    }
  }

  // Edges along j: 2, 4 (i-min), 6, 8 (i-max).
  for (int j = 1; j <= nj; ++j) {
    for (int i = 0; i >= 1 - nd; --i) {
      for (int k = nk + 1; k <= nk + nd; ++k) mean(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) - dk);
      for (int k = 0; k >= 1 - nd; --k) mean(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) + dk);
    }
    for (int i = ni + 1; i <= ni + nd; ++i) {
      for (int k = nk + 1; k <= nk + nd; ++k) mean(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) - dk);
      for (int k = 0; k >= 1 - nd; --k) mean(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) + dk);
    }
  }

  // Edges along k: 1, 3 (i-min), 5, 7 (i-max), over every k including the
  // k dummy layers, which fills the corners.
  for (int k = 1 - nd; k <= nk + nd; ++k) {
    for (int i = 0; i >= 1 - nd; --i) {
      for (int j = 0; j >= 1 - nd; --j) mean(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) + dj);
      for (int j = nj + 1; j <= nj + nd; ++j) mean(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) - dj);
    }
    for (int i = ni + 1; i <= ni + nd; ++i) {
      for (int j = 0; j >= 1 - nd; --j) mean(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) + dj);
      for (int j = nj + 1; j <= nj + nd; ++j) mean(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) - dj);
    }
  }
}

// Calls f(box) for each of the 20 edge and corner dummy boxes of a level.
template <typename F>
inline void forEachEdgeCornerBox(const Region& reg, int lev, F&& f) {
  for (int e = 1; e <= 12; ++e) f(edgeDummyRange(reg, lev, e));
  for (int c = 1; c <= 8; ++c) f(cornerDummyRange(reg, lev, c));
}

// The strips of a wall-type patch on level lev: the dummy cells of the
// neighbouring block faces in the patch's boundary-cell layer, beyond each
// border of the patch that reaches a block edge. A strip beyond a border in
// the first in-face direction spans the patch's second range, widened over
// the dummy range at each end that also reaches the block edge; a strip
// beyond a border in the second direction spans the first range only.
// Returns the number of strips (0 to 4) written to out.
inline int patchEdgeStrips(const Region& reg, const Patch& p, int lev, std::array<Box, 4>& out) {
  const Level& l = levelOf(reg, lev);
  const int nd = reg.dumcells;
  if (nd == 0) return 0;
  int n1, n2, nb;  // cells along the two in-face directions; boundary-layer index
  if (p.face <= 2) {
    n1 = l.jcells;
    n2 = l.kcells;
    nb = p.face == 1 ? 1 : l.icells;
  } else if (p.face <= 4) {
    n1 = l.kcells;
    n2 = l.icells;
    nb = p.face == 3 ? 1 : l.jcells;
  } else {
    n1 = l.icells;
    n2 = l.jcells;
    nb = p.face == 5 ? 1 : l.kcells;
  }
  // The box of the in-face ranges [lo1, hi1] x [lo2, hi2] in the boundary layer.
  auto box = [&](int lo1, int hi1, int lo2, int hi2) {
    Box b;
    if (p.face <= 2)
      b = Box{nb, nb, lo1, hi1, lo2, hi2};
    else if (p.face <= 4)
      b = Box{lo2, hi2, nb, nb, lo1, hi1};
    else
      b = Box{lo1, hi1, lo2, hi2, nb, nb};
    return b;
  };
  const int lo2 = p.beg2 == 1 ? 1 - nd : p.beg2, hi2 = p.end2 == n2 ? n2 + nd : p.end2;
  int n = 0;
  if (p.beg1 == 1) out[static_cast<std::size_t>(n++)] = box(1 - nd, 0, lo2, hi2);
  if (p.end1 == n1) out[static_cast<std::size_t>(n++)] = box(n1 + 1, n1 + nd, lo2, hi2);
  if (p.beg2 == 1) out[static_cast<std::size_t>(n++)] = box(p.beg1, p.end1, 1 - nd, 0);
  if (p.end2 == n2) out[static_cast<std::size_t>(n++)] = box(p.beg1, p.end1, n2 + 1, n2 + nd);
  return n;
}

// Calls f(t, cell) for every cell of box b (strides st) in storage order, t
// numbering them from 0 (the order of an edge or corner source list).
template <typename F>
inline void forEachBoxCell(const Box& b, const Strides& st, F&& f) {
  std::size_t t = 0;
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i, ++t) f(t, linearIndex(i, j, k, st));
}

// Calls run(first, last) for every run along i of the cells of box b
// (strides st) for which set(t) holds, t numbering the cells of the box in
// storage order from 0.
template <typename Set, typename Run>
inline void forEachSetRun(const Box& b, const Strides& st, Set&& set, Run&& run) {
  if (b.empty()) return;
  const int n = b.iend - b.ibeg + 1;
  std::size_t t = 0;
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j, t += static_cast<std::size_t>(n)) {
      const int row = linearIndex(b.ibeg, j, k, st);
      for (int a = 0; a < n; ++a) {
        if (!set(t + static_cast<std::size_t>(a))) continue;
        int e = a;
        while (e + 1 < n && set(t + static_cast<std::size_t>(e + 1))) ++e;
        run(row + a, row + e);
        a = e;
      }
    }
}

// Calls run(first, last) for every run along i of the cells of box b.
template <typename Run>
inline void forEachRun(const Box& b, const Strides& st, Run&& run) {
  if (b.empty()) return;
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j) run(linearIndex(b.ibeg, j, k, st), linearIndex(b.iend, j, k, st));
}

}  // namespace vorn::edges
