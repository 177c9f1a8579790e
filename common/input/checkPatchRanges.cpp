#include <string>

#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

// Why the patches of a coarse level fall outside their region, when it is
// because the level has no cells left in some direction: every level halves
// the cells of the one above, so a region needs 2^(levels-1) cells across in
// each direction (an O-grid slab one cell thick allows a single level).
std::string coarseLevelReason(const Global& g, const Region& reg, int lev) {
  const Level& l = levelOf(reg, lev);
  if (lev < 2 || (l.icells > 0 && l.jcells > 0 && l.kcells > 0)) return {};
  const Level& fine = levelOf(reg, 1);
  std::string text = "The region has too few cells across for its " + std::to_string(g.nLevels) +
                     " grid levels, each of which halves the cells: " + std::to_string(fine.icells) + " x " +
                     std::to_string(fine.jcells) + " x " + std::to_string(fine.kcells) + " on level 1, none left in ";
  text += l.icells < 1 ? "i" : l.jcells < 1 ? "j" : "k";
  text += " on level " + std::to_string(lev);
  if (g.nLevels == MAX_LEVELS)
    text += " (a level count above " + std::to_string(MAX_LEVELS) + " in the topology file is taken as " +
            std::to_string(MAX_LEVELS) + ")";
  return ". " + withPlace(text, InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text());
}

}  // namespace

void checkPatchRanges(const Global& g, const Region& reg, int r, int lev) {
  const Level& l = levelOf(reg, lev);
  auto outside = [](int v, int n) { return v < 1 || v > n; };
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& patch = patchOf(l, p);
    const Box b = patchCellRange(reg, patch, lev);
    if (outside(b.ibeg, l.icells) || outside(b.iend, l.icells) || outside(b.jbeg, l.jcells) ||
        outside(b.jend, l.jcells) || outside(b.kbeg, l.kcells) || outside(b.kend, l.kcells))
      errorStop(g, ERR_PATCH_OUTSIDE_REGION,
                formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)", {r, lev, p, patch.bcType}) +
                    coarseLevelReason(g, reg, lev));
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
