#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ConnectionLoop.h"

namespace vorn {

// Completes the dummy cells of region r after every region has had its
// boundary conditions. Later steps overwrite earlier ones: received connection
// values, block-edge means (finest level in use), strips along injection,
// symmetry, then no-slip and slip walls, edge and corner cells copied from
// their sources, edge and corner values received from other processors. On
// the finest level in use the block-edge means set every edge and corner
// cell and the later steps only reset some of them, reading conservative
// variables alone: there the dependent variables of all edge and corner
// cells are computed once, after the last step.
void completeDummyCells(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);
  const EdgeDeps deps = onStart ? EdgeDeps::Leave : EdgeDeps::Refresh;

  if (g.nProcs > 1)
    forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
      receivePatchCells(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch));
    });

  if (onStart) averageEdgeCells(reg, onStart, deps);

  bnd::forEachEdgeStripPatch(l, reg.nPatches, onStart != 0,
                             [&](Patch& p) { bcPatchEdges(reg, p, p.bcType, g.deltaT, onStart, deps); });

  copyEdgeCornerCells(g, r, deps);
  receiveEdgeCornerCells(g, r, deps);
  if (onStart) bnd::edgeCornerDependentVariables(reg, onStart);
}

}  // namespace vorn
