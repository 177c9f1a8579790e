#include "Boundary.h"
#include "BoundaryUtil.h"

namespace vorn {

// Fills the dummy layers behind every patch of region r on its current level:
// the conditions that refill every level (walls, symmetry, connections,
// singular lines) on every level, the others (inflow, outflow, slip walls,
// farfield, injection) on the finest level in use only; the patches of the
// second pass (singular lines) after all others.
void boundaryConditions(Global& g, int r) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  const int onStart = bnd::onStartOf(g, reg);
  Level& l = levelOf(reg, lev);

  // The routine of each physical condition.
  auto apply = [&](Patch& p) {
    switch (p.bcType) {
      case BC_INFLOW:
        bcInflow(reg, p, onStart);
        break;
      case BC_OUTFLOW:
        bcOutflow(reg, p, onStart);
        break;
      case BC_SLIPW:
        bcSlipWall(reg, p, onStart);
        break;
      case BC_NOSLIP:
        bcNoslipWall(g, reg, p, onStart);
        break;
      case BC_FARF:
        bcFarfield(g, reg, p, onStart);
        break;
      case BC_INJECT:
        bcInjection(reg, p, onStart);
        break;
      case BC_SYMMETRY:
        bcSymmetry(reg, p, onStart);
        break;
      case BC_SINGULAR:
        bcSingular(reg, p, onStart);
        break;
      default:
        break;
    }
  };

  bnd::forEachAppliedPatch(l, reg.nPatches, onStart != 0, [&](Patch& p, const PatchTypeInfo& type) {
    if (type.connection)
      bnd::applyConnection(g, reg, p, lev, kFlowVariables);
    else
      apply(p);
  });
}

}  // namespace vorn
