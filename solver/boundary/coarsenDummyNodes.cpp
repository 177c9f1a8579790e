/*
 * Fills the dummy node layers behind patch p on levels 2 to nLevels with coordinates copied from
 * the next finer level, so level 1 must already hold its own.
 */
#include "IndexHelpers.h"
#include "NodeExchange.h"

namespace vorn {

void coarsenDummyNodes(Region& reg, int nLevels, int p) {
  const int nd = reg.dumcells;
  // Levels must ascend: level 3 reads the dummy nodes just written on level 2.
  for (int lev = 2; lev <= nLevels; ++lev) {
    Level& coarse = levelOf(reg, lev);
    const Level& fine = levelOf(reg, lev - 1);
    const Patch& cp = patchOf(coarse, p);
    const Box cb = patchNodeRange(reg, cp, lev);
    const Box fb = patchNodeRange(reg, patchOf(fine, p), lev - 1);
    const Step s = faceStep(cp);
    const Strides cs = nodeStrides(reg, lev);
    const Strides fs = nodeStrides(reg, lev - 1);
    // Along the normal the fine index stays on the boundary layer; in the
    // face it advances two fine nodes per coarse node.
    const int wi = s.di == 0 ? 2 : 0, wj = s.dj == 0 ? 2 : 0, wk = s.dk == 0 ? 2 : 0;
    for (int l = 1; l <= nd; ++l)
      for (int kc = cb.kbeg; kc <= cb.kend; ++kc)
        for (int jc = cb.jbeg; jc <= cb.jend; ++jc)
          for (int ic = cb.ibeg; ic <= cb.iend; ++ic) {
            // With both boxes starting at 1, in-face coarse node 3 reads fine node 5. The layer
            // offset l is not doubled: coarse layer 2 copies fine layer 2, not 4.
            const int fi = fb.ibeg + wi * (ic - cb.ibeg);
            const int fj = fb.jbeg + wj * (jc - cb.jbeg);
            const int fk = fb.kbeg + wk * (kc - cb.kbeg);
            const double* q = fine.xyz.at(linearIndex(fi - l * s.di, fj - l * s.dj, fk - l * s.dk, fs));
            double* x = coarse.xyz.at(linearIndex(ic - l * s.di, jc - l * s.dj, kc - l * s.dk, cs));
            x[0] = q[0];
            x[1] = q[1];
            x[2] = q[2];
          }
  }
}

}  // namespace vorn
