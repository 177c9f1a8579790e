#include "Boundary.h"
#include "BoundaryUtil.h"
#include "IndexHelpers.h"

namespace vorn {

// Every dummy cell of the 12 block edges and 8 corners becomes the mean of
// its two neighbours one layer closer to the block in each of its dummy
// directions. The layers are visited from the block outwards, so every mean
// uses face dummy cells or cells already set here; the last pass runs over
// the k dummy layers too and so fills the corners from the edges. The means
// read conservative variables only; the dependent variables of all edge and
// corner cells follow in one pass per box.
void averageEdgeCells(Region& reg, int onStart, EdgeDeps deps) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& cv = l.cv;
  const int nd = reg.dumcells;
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  const Strides st = cellStrides(reg, lev);
  const int di = 1, dj = st.di, dk = st.dij;
  auto idx = [&](int i, int j, int k) { return linearIndex(i, j, k, st); };

  // Edges along i: 9, 10 (j-min), 12, 11 (j-max).
  for (int i = 1; i <= ni; ++i) {
    for (int j = 0; j >= 1 - nd; --j) {
      for (int k = 0; k >= 1 - nd; --k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + dj, idx(i, j, k) + dk, cv);
      for (int k = nk + 1; k <= nk + nd; ++k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + dj, idx(i, j, k) - dk, cv);
    }
    for (int j = nj + 1; j <= nj + nd; ++j) {
      for (int k = 0; k >= 1 - nd; --k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - dj, idx(i, j, k) + dk, cv);
      for (int k = nk + 1; k <= nk + nd; ++k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - dj, idx(i, j, k) - dk, cv);
    }
  }

  // Edges along j: 2, 4 (i-min), 6, 8 (i-max).
  for (int j = 1; j <= nj; ++j) {
    for (int i = 0; i >= 1 - nd; --i) {
      for (int k = nk + 1; k <= nk + nd; ++k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) - dk, cv);
      for (int k = 0; k >= 1 - nd; --k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) + dk, cv);
    }
    for (int i = ni + 1; i <= ni + nd; ++i) {
      for (int k = nk + 1; k <= nk + nd; ++k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) - dk, cv);
      for (int k = 0; k >= 1 - nd; --k)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) + dk, cv);
    }
  }

  // Edges along k: 1, 3 (i-min), 5, 7 (i-max), over every k including the
  // k dummy layers, which fills the corners.
  for (int k = 1 - nd; k <= nk + nd; ++k) {
    for (int i = 0; i >= 1 - nd; --i) {
      for (int j = 0; j >= 1 - nd; --j)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) + dj, cv);
      for (int j = nj + 1; j <= nj + nd; ++j)
        averageTwoCells(idx(i, j, k), idx(i, j, k) + di, idx(i, j, k) - dj, cv);
    }
    for (int i = ni + 1; i <= ni + nd; ++i) {
      for (int j = 0; j >= 1 - nd; --j)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) + dj, cv);
      for (int j = nj + 1; j <= nj + nd; ++j)
        averageTwoCells(idx(i, j, k), idx(i, j, k) - di, idx(i, j, k) - dj, cv);
    }
  }

  if (deps == EdgeDeps::Refresh) bnd::edgeCornerDependentVariables(reg, onStart);
}

}  // namespace vorn
