#include "Multigrid.h"

namespace vorn {

// Coarse dummy layer m behind a patch is made from fine dummy layer m, two by
// two in the plane of the face, weighted by the fine volumes: the coarse
// dummy cell behind coarse face c from the fine ones behind the fine faces
// 2 c - 1 and 2 c that it holds, one of which lies behind the patch beside
// it where the patch's fine range starts at an even index.
void injectPatchDummies(Region& reg, int lev) {
  const int lc = lev + 1;
  const Strides sf = cellStrides(reg, lev);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pc = patchOf(levelOf(reg, lc), p);
    const Box bc = patchCellRange(reg, pc, lc);
    Box bf = patchCellRange(reg, patchOf(levelOf(reg, lev), p), lev);
    const Step s = faceStep(pc);
    if (pc.face > 2) bf.ibeg = 2 * bc.ibeg - 1;
    if (pc.face < 3 || pc.face > 4) bf.jbeg = 2 * bc.jbeg - 1;
    if (pc.face < 5) bf.kbeg = 2 * bc.kbeg - 1;
    // Factors from coarse to fine offsets, and the steps to the other three
    // fine cells in the plane of the face.
    Step factor{2, 2, 2};
    int d1 = 0, d2 = 0;
    if (pc.face <= 2) {
      factor.di = 1;
      d1 = sf.di;
      d2 = sf.dij;
    } else if (pc.face <= 4) {
      factor.dj = 1;
      d1 = 1;
      d2 = sf.dij;
    } else {
      factor.dk = 1;
      d1 = 1;
      d2 = sf.di;
    }
    for (int m = 1; m <= reg.dumcells; ++m)
      injectDummyBox(reg, lev, layersBehind(bc, s, m, m), layersBehind(bf, s, m, m), factor, {0, d1, d2, d1 + d2}, 4);
  }
}

}  // namespace vorn
