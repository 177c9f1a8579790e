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

  // The turbulence routine of each physical condition.
  auto apply = [&](Patch& p) {
    switch (p.bcType) {
      case BC_INFLOW:
      case BC_INJECT:
        turbBcInflow(reg, p);
        break;
      case BC_FARF:
        turbBcFarfield(reg, p);
        break;
      case BC_OUTFLOW:
      case BC_SLIPW:
        turbBcExtrapolate(reg, p);
        break;
      case BC_NOSLIP:
        turbBcNoslipWall(reg, p);
        break;
      case BC_SYMMETRY:
        turbBcSymmetry(reg, p);
        break;
      case BC_SINGULAR:
        turbBcSingular(reg, p);
        break;
      default:
        break;
    }
  };

  bnd::forEachAppliedPatch(l, reg.nPatches, onStart, [&](Patch& p, const PatchTypeInfo& type) {
    if (type.connection)
      bnd::applyConnection(g, reg, p, lev, kTurbulenceVariables);
    else
      apply(p);
  });
}

}  // namespace vorn
