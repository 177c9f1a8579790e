#include "Boundary.h"
#include "BoundaryUtil.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Fills the turbulence dummy layers behind every patch of region r on its
// current level, with the level rules of the flow's conditions: inflow,
// injection, farfield, outflow and slip walls on the finest level in use only;
// walls, symmetry and connections on every level; singular lines in a second
// pass, as they read dummy cells the first pass has set.
void turbBoundaryConditions(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const bool onStart = bnd::onStartOf(g, reg) == 1;
  Level& l = levelOf(reg, lev);

  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (isConnection(p.bcType)) {
      bnd::applyConnection(g, reg, p, lev, turbCopyConnectionCells, bcConnect40, bcConnect50);
      continue;
    }
    switch (p.bcType) {
      case BC_INFLOW:
      case BC_INJECT:
        if (onStart) turbBcInflow(reg, p);
        break;
      case BC_FARF:
        if (onStart) turbBcFarfield(reg, p);
        break;
      case BC_OUTFLOW:
      case BC_SLIPW:
        if (onStart) turbBcExtrapolate(reg, p);
        break;
      case BC_NOSLIP:
        turbBcNoslipWall(reg, p);
        break;
      case BC_SYMMETRY:
        turbBcSymmetry(reg, p);
        break;
      default:
        break;
    }
  }

  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (p.bcType == BC_SINGULAR) turbBcSingular(reg, p);
  }
}

}  // namespace vorn
