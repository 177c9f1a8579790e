#include "Format.h"
#include "ModError.h"
#include "Multiblock.h"
#include "Routines.h"

namespace vorn {

// The dummy layers of the source region of a connection are filled from the
// cells of this region next to the patch, so this region must have at least
// as many cells across the patch as the source region has dummy layers. Its
// thickness along the patch does not matter: a region one cell thick there
// (a two-dimensional slab, a coarse level) holds the layers all the same.
void checkMinimumCells(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      const Level& l = levelOf(reg, lev);
      const int across[3] = {l.icells, l.jcells, l.kcells};
      for (int p = 1; p <= reg.nPatches; ++p) {
        const Patch& patch = patchOf(l, p);
        if (!isConnection(patch.bcType)) continue;
        if (regionOf(g, patch.srcRegion).dumcells > across[(patch.face - 1) / 2])
          errorStop(g, ERR_TOO_FEW_CELLS_FOR_DUMMIES,
                    formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)",
                                {r, lev, p, patch.bcType}));
      }
    }
  }
}

}  // namespace vorn
