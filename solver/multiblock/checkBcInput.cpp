#include "FileNames.h"
#include "Format.h"
#include "ModError.h"
#include "Multiblock.h"
#include "Routines.h"
#include "readInputUtil.h"

namespace vorn {

namespace {

// True when no patch of any owned region got flow boundary data: the file
// holds none at all (an empty file, or one of another case).
bool noneDefined(const Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p)
      if (patchOf(levelOf(reg, 1), p).bcDefined != 0) return false;
  }
  return true;
}

// The reason and the boundary-input file, after the patch.
std::string missingDataText(const Global& g, bool turb) {
  const std::string reason = turb             ? "No block of the file gives this patch its turbulence boundary data"
                             : noneDefined(g) ? "The file holds no boundary data"
                                              : "No block of the file gives this patch its boundary data";
  return ". " + withPlace(reason, InputPlace{.file = caseFileName(g, g.inputDir, ".rbc")}.text());
}

}  // namespace

// Every patch of every level must have its flow boundary data and, in a
// region with a turbulence model, its turbulence boundary data.
void checkBcInput(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      const Level& l = levelOf(reg, lev);
      for (int p = 1; p <= reg.nPatches; ++p) {
        const Patch& patch = patchOf(l, p);
        if (patch.bcDefined == 0)
          errorStop(g, ERR_BC_NOT_SPECIFIED,
                    formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)",
                                {r, lev, p, patch.bcType}) +
                        missingDataText(g, false));
        if (reg.turbModel != TURB_NONE && patch.turbBcDefined == 0)
          errorStop(g, ERR_BC_NOT_SPECIFIED,
                    formatField("('Region ',I5,', level ',I1,', patch ',I3, ', BC type (turbulence model)',I3)",
                                {r, lev, p, patch.bcType}) +
                        missingDataText(g, true));
      }
    }
  }
}

}  // namespace vorn
