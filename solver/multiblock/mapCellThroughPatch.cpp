/*
 * Carries a cell index across a connection patch and tests whether it lands inside the source
 * region.
 */
#include "IndexHelpers.h"
#include "Multiblock.h"

namespace vorn {

void mapCellThroughPatch(const Region& reg, const Region& srcReg, const Patch& p, const Patch& sp, int lev, int& i,
                         int& j, int& k, int& srcCell, int& found) {
  const Box box = patchCellRange(reg, p, lev);
  const Box srcBox = patchCellRange(srcReg, sp, lev);
  const Strides s = cellStrides(srcReg, lev);
  // A source range from 8 to 1 gives -1; equal ends give 1.
  const int dir1 = p.srcEnd1 < p.srcBeg1 ? -1 : 1;
  const int dir2 = p.srcEnd2 < p.srcBeg2 ? -1 : 1;
  const PatchTransform t =
      patchTransform(p.face, p.srcFace, dir1, dir2, p.aligned, faceStep(p), faceStep(sp), box, srcBox);

  int is, js, ks;
  srcCell = mapPatchIndex(i, j, k, t, s.di, s.dij, is, js, ks);
  // Overwritten even when found becomes 0, so the caller of locateSourceCell can search on from
  // there.
  i = is;
  j = js;
  k = ks;

  const Level& l = levelOf(srcReg, lev);
  found = (is >= 1 && is <= l.icells && js >= 1 && js <= l.jcells && ks >= 1 && ks <= l.kcells) ? 1 : 0;
}

}  // namespace vorn
