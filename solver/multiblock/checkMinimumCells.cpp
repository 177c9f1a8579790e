#include <string>

#include "Format.h"
#include "ModError.h"
#include "PatchRanges.h"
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
    const Level& fine = levelOf(reg, 1);
    const int fineAcross[3] = {fine.icells, fine.jcells, fine.kcells};
    for (int lev = 1; lev <= g.nLevels; ++lev) {
      const Level& l = levelOf(reg, lev);
      const int across[3] = {l.icells, l.jcells, l.kcells};
      for (int p = 1; p <= reg.nPatches; ++p) {
        const Patch& patch = patchOf(l, p);
        if (!isConnection(patch.bcType)) continue;
        const int d = (patch.face - 1) / 2;
        const int layers = regionOf(g, patch.srcRegion).dumcells;
        if (layers <= across[d]) continue;
        // Every level halves the cells (an odd count loses its last cell):
        // L levels need layers 2^(L-1) cells across on level 1.
        const int have = fineAcross[d];
        int allowed = 0;
        while (allowed < g.nLevels && (have >> allowed) >= layers) ++allowed;
        const std::string levels = std::to_string(g.nLevels);
        errorStop(g, ERR_TOO_FEW_CELLS_FOR_DUMMIES,
                  formatField("('Region ',I5,', level ',I1,', patch ',I3,', BC type ',I3)", {r, lev, p, patch.bcType}) +
                      ": the region has " + std::to_string(across[d]) + " cells across the patch (in " +
                      directionName(d + 1) + ") on level " + std::to_string(lev) + ", fewer than the " +
                      std::to_string(layers) + " dummy layers of region " + std::to_string(patch.srcRegion) +
                      " that they fill; every grid level halves the cells, so that " + levels +
                      (g.nLevels == 1 ? " level needs " : " levels need ") +
                      std::to_string(layers << (g.nLevels - 1)) + " cells across on level 1, where the region has " +
                      std::to_string(have) + ", which allows " +
                      (allowed == 0 ? std::string("no level") : "at most " + std::to_string(allowed) +
                                                                     (allowed == 1 ? " level" : " levels")) +
                      " here");
      }
    }
  }
}

}  // namespace vorn
