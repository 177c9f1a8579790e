#include "Monitor.h"

namespace vorn {

// Adds the momentum thrust (and, for thrust type 2, the pressure thrust over
// the ambient pressure) of the region's flagged thrust patches, from the
// values of the boundary cells themselves.
void computeThrust(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    const Patch& p = patchOf(l, ip);
    if (p.thrust == 0) continue;
    forEachBoundaryFace(reg, lev, p, [&](const BoundaryFace& f) {
      const int b = f.cell;
      g.thrustMom +=
          f.s[0] * l.cv(2, b) * l.dv(1, b) + f.s[1] * l.cv(3, b) * l.dv(2, b) + f.s[2] * l.cv(4, b) * l.dv(3, b);
      if (g.thrustType == THRUST_MOMENTUM_PRESSURE) g.thrustPress += f.area * (l.dv(5, b) - g.pAmb);
    });
  }
}

}  // namespace vorn
