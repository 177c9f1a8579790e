#include "Multigrid.h"

namespace vorn {

// Each coarse dummy cell along a block edge takes the volume-weighted mean of
// two fine cells: two consecutive cells along the edge, the same dummy layer
// across it.
void injectEdgeDummies(Region& reg, int lev) {
  const int lc = lev + 1;
  const Level& fine = levelOf(reg, lev);
  Level& coarse = levelOf(reg, lc);
  const Strides sf = cellStrides(reg, lev);
  const Strides sc = cellStrides(reg, lc);
  const int nTv = fine.nTv;

  for (int e = 1; e <= 12; ++e) {
    const Box bc = edgeDummyRange(reg, lc, e);
    const Box bf = edgeDummyRange(reg, lev, e);
    // Direction along the edge: k for the odd edges 1..7, j for the even
    // edges 2..8, i for edges 9..12.
    const int along = e >= 9 ? 0 : (e % 2 == 1 ? 2 : 1);
    const int fi = along == 0 ? 2 : 1, fj = along == 1 ? 2 : 1, fk = along == 2 ? 2 : 1;
    const int next = along == 0 ? 1 : (along == 1 ? sf.di : sf.dij);

    for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
      for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
        for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
          const int dst = linearIndex(ic, jc, kc, sc);
          const int f1 = linearIndex(bf.ibeg + fi * (ic - bc.ibeg), bf.jbeg + fj * (jc - bc.jbeg),
                                     bf.kbeg + fk * (kc - bc.kbeg), sf);
          const int f2 = f1 + next;
          const double v1 = fine.vol(f1), v2 = fine.vol(f2);
          const double w = v1 + v2;
          const double* q1 = fine.cv.at(f1);
          const double* q2 = fine.cv.at(f2);
          double* out = coarse.cv.at(dst);
          for (int n = 0; n < 5; ++n) out[n] = (v1 * q1[n] + v2 * q2[n]) / w;
          if (nTv > 0) {
            const double* t1 = fine.tv.at(f1);
            const double* t2 = fine.tv.at(f2);
            double* tout = coarse.tv.at(dst);
            for (int n = 0; n < nTv; ++n) tout[n] = (v1 * t1[n] + v2 * t2[n]) / w;
          }
        }
      }
    }
  }
}

}  // namespace vorn
