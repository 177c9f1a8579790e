/*
 * Zeroes corrections in place on the region's current level: first the dummy layers behind each
 * non-connection patch, then the block's twelve edge and eight corner boxes, whichever patches
 * adjoin them.
 */
#include "Multigrid.h"

namespace vorn {

// Physical boundaries, block edges and block corners pass no correction;
// the dummy cells of connection patches keep the neighbour's correction.
void zeroBoundaryCorrections(Region& reg, RealArray& a) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  const long long nc = a.stride();

  auto clearCell = [&](int i, int j, int k) {
    double* v = a.at(linearIndex(i, j, k, s));
    for (long long n = 0; n < nc; ++n) v[n] = 0.0;
  };
  auto clearBox = [&](const Box& b) {
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) clearCell(i, j, k);
  };

  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pt = patchOf(l, p);
    if (isConnection(pt.bcType)) continue;
    const Box b = patchCellRange(reg, pt, lev);
    const Step st = faceStep(pt);
    // The face step points into the block, so layer m lies m steps against it: with st.di = 1 and
    // boundary cell i = 2, layers 1 and 2 are i = 1 and i = 0.
    for (int m = 1; m <= reg.dumcells; ++m)
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i) clearCell(i - m * st.di, j - m * st.dj, k - m * st.dk);
  }
  for (int e = 1; e <= 12; ++e) clearBox(edgeDummyRange(reg, lev, e));
  for (int c = 1; c <= 8; ++c) clearBox(cornerDummyRange(reg, lev, c));
}

}  // namespace vorn
