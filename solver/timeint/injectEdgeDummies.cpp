#include "Multigrid.h"

namespace vorn {

// Each coarse dummy cell along a block edge takes the volume-weighted mean of
// two fine cells: two consecutive cells along the edge, the same dummy layer
// across it.
void injectEdgeDummies(Region& reg, int lev) {
  const Strides sf = cellStrides(reg, lev);
  for (int e = 1; e <= 12; ++e) {
    // Direction along the edge: k for the odd edges 1..7, j for the even
    // edges 2..8, i for edges 9..12.
    const int along = e >= 9 ? 0 : (e % 2 == 1 ? 2 : 1);
    const Step factor{along == 0 ? 2 : 1, along == 1 ? 2 : 1, along == 2 ? 2 : 1};
    const int next = along == 0 ? 1 : (along == 1 ? sf.di : sf.dij);
    injectDummyBox(reg, lev, edgeDummyRange(reg, lev + 1, e), edgeDummyRange(reg, lev, e), factor, {0, next, 0, 0}, 2);
  }
}

}  // namespace vorn
