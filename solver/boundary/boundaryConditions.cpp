#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Fills the dummy layers behind every patch of region r on its current level
// by patch type: physical conditions of types 10, 20, 60, 80 and 90 on the
// finest level in use only, walls, symmetry and connections on every level,
// singular lines in a second pass after all other patches.
void boundaryConditions(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);

  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    switch (p.bcType) {
      case BC_INFLOW:
        if (onStart) bcInflow(reg, p, onStart);
        break;
      case BC_OUTFLOW:
        if (onStart) bcOutflow(reg, p, onStart);
        break;
      case BC_CONNECT:
      case BC_PERIODIC:
      case BC_ROTPERIODIC:
      case BC_CONNECT40:
      case BC_CONNECT50:
        bnd::applyConnection(g, reg, p, lev, copyConnectionCells, bcConnect40, bcConnect50);
        break;
      case BC_SLIPW:
        if (onStart) bcSlipWall(reg, p, onStart);
        break;
      case BC_NOSLIP:
        bcNoslipWall(g, reg, p, onStart);
        break;
      case BC_FARF:
        if (onStart) bcFarfield(g, reg, p, onStart);
        break;
      case BC_INJECT:
        if (onStart) bcInjection(reg, p, onStart);
        break;
      case BC_SYMMETRY:
        bcSymmetry(reg, p, onStart);
        break;
      default:
        break;
    }
  }

  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    Patch& p = patchOf(l, ip);
    if (p.bcType == BC_SINGULAR) bcSingular(reg, p, onStart);
  }
}

}  // namespace vorn
