#include "Multigrid.h"

namespace vorn {

// Coarse dummy layer m behind a patch is made from fine dummy layer m, two by
// two in the plane of the face, weighted by the fine volumes.
void injectPatchDummies(Region& reg, int lev) {
  const int lc = lev + 1;
  const Level& fine = levelOf(reg, lev);
  Level& coarse = levelOf(reg, lc);
  const Strides sf = cellStrides(reg, lev);
  const Strides sc = cellStrides(reg, lc);
  const int nTv = fine.nTv;

  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pc = patchOf(coarse, p);
    const Box bc = patchCellRange(reg, pc, lc);
    const Box bf = patchCellRange(reg, patchOf(fine, p), lev);
    const Step s = faceStep(pc);
    // Factors from coarse to fine offsets, and the steps to the other three
    // fine cells in the plane of the face.
    int fi = 2, fj = 2, fk = 2;
    int d1 = 0, d2 = 0;
    if (pc.face <= 2) {
      fi = 1;
      d1 = sf.di;
      d2 = sf.dij;
    } else if (pc.face <= 4) {
      fj = 1;
      d1 = 1;
      d2 = sf.dij;
    } else {
      fk = 1;
      d1 = 1;
      d2 = sf.di;
    }

    for (int m = 1; m <= reg.dumcells; ++m) {
      for (int kc = bc.kbeg; kc <= bc.kend; ++kc) {
        for (int jc = bc.jbeg; jc <= bc.jend; ++jc) {
          for (int ic = bc.ibeg; ic <= bc.iend; ++ic) {
            const int dst = linearIndex(ic - m * s.di, jc - m * s.dj, kc - m * s.dk, sc);
            const int f0 =
                linearIndex(bf.ibeg + fi * (ic - bc.ibeg) - m * s.di, bf.jbeg + fj * (jc - bc.jbeg) - m * s.dj,
                            bf.kbeg + fk * (kc - bc.kbeg) - m * s.dk, sf);
            const int cells[4] = {f0, f0 + d1, f0 + d2, f0 + d1 + d2};
            // Summed in pairs, independent of the direction of numbering.
            auto sum4 = [&](auto&& value) { return (value(0) + value(1)) + (value(2) + value(3)); };
            const double w = sum4([&](int f) { return fine.vol(cells[f]); });
            double* out = coarse.cv.at(dst);
            for (int n = 0; n < 5; ++n) out[n] = sum4([&](int f) { return fine.vol(cells[f]) * fine.cv.at(cells[f])[n]; }) / w;
            if (nTv > 0) {
              double* tout = coarse.tv.at(dst);
              for (int n = 0; n < nTv; ++n) {
                const double t = sum4([&](int f) { return fine.vol(cells[f]) * fine.tv(n + 1, cells[f]); });
                tout[n] = t / w;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace vorn
