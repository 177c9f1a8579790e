#include "Monitor.h"

namespace vorn {

// Adds the region's mass flows through inflow, outflow, farfield and injection
// patches to `massIn` and `massOut` (both counted positive). The face flux is
// the mean momentum of boundary and dummy cell times the outward face vector.
void computeMassFlows(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    const Patch& p = patchOf(l, ip);
    const MassFlow side = patchType(p.bcType).massFlow;
    if (side == MassFlow::None) continue;
    forEachBoundaryFace(reg, lev, p, [&](const BoundaryFace& f) {
      double mf = 0.0;
      for (int c = 0; c < 3; ++c) mf += 0.5 * (l.cv(c + 2, f.cell) + l.cv(c + 2, f.dummy)) * f.s[c];
      if (side == MassFlow::Out) {
        g.massOut += mf;
      } else if (side == MassFlow::BySign) {
        if (mf >= 0.0)
          g.massOut += mf;
        else
          g.massIn -= mf;
      } else {
        g.massIn -= mf;
      }
    });
  }
}

}  // namespace vorn
