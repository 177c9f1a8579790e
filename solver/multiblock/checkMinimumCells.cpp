#include <algorithm>

#include "Format.h"
#include "ModError.h"
#include "Multiblock.h"
#include "Routines.h"

namespace vorn {

// A region must have at least as many cells in every direction as the source
// region of each of its connections has dummy layers.
void checkMinimumCells(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      const Level& l = levelOf(reg, lev);
      const int nMin = std::min({l.icells, l.jcells, l.kcells});
      for (int p = 1; p <= reg.nPatches; ++p) {
        const Patch& patch = patchOf(l, p);
        if (!isConnection(patch.bcType)) continue;
        if (regionOf(g, patch.srcRegion).dumcells > nMin)
          errorStop(g, ERR_TOO_FEW_CELLS_FOR_DUMMIES,
                    formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)",
                                {r, lev, p, patch.bcType}));
      }
    }
  }
}

}  // namespace vorn
