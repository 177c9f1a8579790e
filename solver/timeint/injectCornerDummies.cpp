#include "Multigrid.h"

namespace vorn {

// Corner dummy cells are copied cell for cell, by their position in the box.
void injectCornerDummies(Region& reg, int lev) {
  const int lc = lev + 1;
  const Level& fine = levelOf(reg, lev);
  Level& coarse = levelOf(reg, lc);
  const Strides sf = cellStrides(reg, lev);
  const Strides sc = cellStrides(reg, lc);
  const int nTv = fine.nTv;

  for (int corner = 1; corner <= 8; ++corner) {
    const Box bc = cornerDummyRange(reg, lc, corner);
    const Box bf = cornerDummyRange(reg, lev, corner);
    for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
      for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
        for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
          const int dst = linearIndex(ic, jc, kc, sc);
          const int src = linearIndex(bf.ibeg + (ic - bc.ibeg), bf.jbeg + (jc - bc.jbeg), bf.kbeg + (kc - bc.kbeg), sf);
          for (int n = 1; n <= 5; ++n) coarse.cv(n, dst) = fine.cv(n, src);
          for (int n = 1; n <= nTv; ++n) coarse.tv(n, dst) = fine.tv(n, src);
        }
      }
    }
  }
}

}  // namespace vorn
