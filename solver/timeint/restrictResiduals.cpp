#include "Multigrid.h"

namespace vorn {

// Plain sums: the coarse cell receives the total residual of its eight fine
// cells. A last fine layer of an odd count belongs to no coarse cell.
void restrictResiduals(Global& g) {
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const int lf = reg.curLevel;
    const int lc = lf + 1;
    const Level& fine = levelOf(reg, lf);
    Level& coarse = levelOf(reg, lc);
    const Strides sf = cellStrides(reg, lf);
    const Strides sc = cellStrides(reg, lc);
    const Box bc = cellRange(reg, lc);

    for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
      for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
        for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
          const int f0 = linearIndex(2 * ic - 1, 2 * jc - 1, 2 * kc - 1, sf);
          const int cells[8] = {f0,          f0 + 1,          f0 + sf.di,          f0 + 1 + sf.di,
                                f0 + sf.dij, f0 + 1 + sf.dij, f0 + sf.di + sf.dij, f0 + 1 + sf.di + sf.dij};
          double* out = coarse.rhsRestricted.at(linearIndex(ic, jc, kc, sc));
          for (int c = 0; c < 5; ++c) out[c] = sumOfEight([&](int n) { return fine.rhs.at(cells[n])[c]; });
        }
      }
    }

    reg.curLevel = lc;
    zeroDummyLayers(reg, coarse.rhsRestricted);
    reg.curLevel = lf;
  }
}

}  // namespace vorn
