#include "BoundaryUtil.h"
#include "ConnectionLoop.h"
#include "Turbulence.h"

namespace vorn {

// Completes the turbulence dummy cells of region r after its boundary
// conditions, on its current level. Later steps overwrite earlier ones:
// received connection values, block-edge means (finest level in use), strips
// along injection, symmetry, then no-slip and slip walls, edge and corner
// cells copied from their sources, edge and corner values received from
// other processors.
void turbCompleteDummyCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const bool onStart = lev == g.startLevel;
  Level& l = levelOf(reg, lev);

  if (g.nProcs > 1)
    forEachConnection(g, reg, SourceOn::OtherProc,
                      [&](Patch& p, Region& src) {
                        receivePatchCells(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch), kTurbulenceVariables);
                      });

  if (onStart) turbAverageEdgeCells(reg);

  bnd::forEachEdgeStripPatch(l, reg.nPatches, onStart, [&](Patch& p) { turbBcPatchEdges(reg, p, p.bcType); });

  turbCopyEdgeCornerCells(g, r);
  receiveEdgeCornerCells(g, r, EdgeDeps::Refresh, kTurbulenceVariables);
}

}  // namespace vorn
