#include "Format.h"
#include "ModError.h"
#include "Multiblock.h"
#include "Routines.h"

namespace vorn {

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
                                {r, lev, p, patch.bcType}));
        if (reg.turbModel != TURB_NONE && patch.turbBcDefined == 0)
          errorStop(g, ERR_BC_NOT_SPECIFIED,
                    formatField("('Region ',I5,', level ',I1,', patch ',I3, ', BC type (turbulence model)',I3)",
                                {r, lev, p, patch.bcType}));
      }
    }
  }
}

}  // namespace vorn
