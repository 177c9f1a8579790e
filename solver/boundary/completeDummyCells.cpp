#include "Boundary.h"
#include "BoundaryUtil.h"
#include "ConnectionLoop.h"

namespace vorn {

// Completes the dummy cells of the set in region r after every region has
// had its boundary conditions. Later steps overwrite earlier ones: received
// connection values, block-edge means (finest level in use), strips along
// injection, symmetry, then no-slip and slip walls, edge and corner cells
// copied from their sources, edge and corner values received from other
// processors. On the finest level in use the block-edge means set every edge
// and corner cell and the later steps only reset some of them; where the
// strips set values alone (refreshEdgesOnce), what follows from the values of
// all edge and corner cells is formed once there, after the last step, and
// only in a Navier-Stokes region: nothing of an inviscid region reads the
// dependent variables of its edge and corner cells (no face of the schemes
// lies between two dummy cells).
void completeDummyCells(Global& g, int r, const VariableSet& set, EdgeStripRoutine strips) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);
  const bool once = onStart != 0 && set.refreshEdgesOnce;
  const EdgeDeps deps = once ? EdgeDeps::Leave : EdgeDeps::Refresh;

  if (g.nProcs > 1)
    forEachConnection(g, reg, SourceOn::OtherProc, [&](Patch& p, Region& src) {
      receivePatchCells(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch), set);
    });

  if (onStart) averageEdgeCells(reg, onStart, deps, set);

  bnd::forEachEdgeStripPatch(l, reg.nPatches, onStart != 0, [&](Patch& p) { strips(g, reg, p, onStart, deps); });

  copyEdgeCornerCells(g, r, deps, set);
  receiveEdgeCornerCells(g, r, deps, set);
  if (once && reg.flowModel != FLOW_EULER) bnd::edgeCornerRefresh(reg, set, onStart);
}

// The flow's: the strips along the walls by bcPatchEdges.
void completeDummyCells(Global& g, int r) {
  completeDummyCells(g, r, kFlowVariables, [](Global& gl, Region& reg, Patch& p, int onStart, EdgeDeps deps) {
    bcPatchEdges(reg, p, p.bcType, gl.deltaT, onStart, deps);
  });
}

}  // namespace vorn
