#include "CaseInput.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn {

void checkPatchRanges(const Global& g, const Region& reg, int r, int lev) {
  const Level& l = levelOf(reg, lev);
  auto outside = [](int v, int n) { return v < 1 || v > n; };
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& patch = patchOf(l, p);
    const Box b = patchCellRange(reg, patch, lev);
    if (outside(b.ibeg, l.icells) || outside(b.iend, l.icells) || outside(b.jbeg, l.jcells) ||
        outside(b.jend, l.jcells) || outside(b.kbeg, l.kcells) || outside(b.kend, l.kcells))
      errorStop(g, ERR_PATCH_OUTSIDE_REGION,
                formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)", {r, lev, p, patch.bcType}));
  }
}

void checkPatchRanges(const Global& g, int lastLevel) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int lev = 1; lev <= lastLevel; ++lev) checkPatchRanges(g, reg, r, lev);
  }
}

}  // namespace vorn
