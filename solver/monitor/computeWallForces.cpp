#include <cmath>

#include "Monitor.h"

namespace vorn {

// Adds the region's pressure force on the selected slip and no-slip walls to
// `force` and, with viscous forces on, the tangential shear on the selected
// no-slip walls to `forceVis`. The pressure force is that of the absolute
// pressure at the face (mean of boundary and dummy cell).
void computeWallForces(Global& g, Region& reg) {
  if (g.forcesType == FORCES_NONE) return;
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);

  for (int ip = 1; ip <= reg.nPatches; ++ip) {
    const Patch& p = patchOf(l, ip);
    if (p.compForce == 0) continue;
    const WallKind wall = patchType(p.bcType).wall;
    if (wall != WallKind::Slip && wall != WallKind::NoSlip) continue;

    forEachBoundaryFace(reg, lev, p, [&](const BoundaryFace& f) {
      const double pf = 0.5 * (l.dv(5, f.cell) + l.dv(5, f.dummy));
      for (int c = 0; c < 3; ++c) g.force[c] += pf * f.s[c];
    });

    if (g.forcesType != FORCES_PRESSURE_VISCOUS || wall != WallKind::NoSlip) continue;

    // Node offsets of the two in-face directions of the face.
    int o1, o2;
    if (p.face <= 2) {
      o1 = ns.di;
      o2 = ns.dij;
    } else if (p.face <= 4) {
      o1 = ns.dij;
      o2 = 1;
    } else {
      o1 = 1;
      o2 = ns.di;
    }
    forEachBoundaryFace(reg, lev, p, [&](const BoundaryFace& f) {
      const int cellNode = linearIndex(f.i, f.j, f.k, ns);
      double xf[3], xb[3];
      for (int c = 1; c <= 3; ++c) {
        xf[c - 1] =
            0.25 * (l.xyz(c, f.node) + l.xyz(c, f.node + o1) + l.xyz(c, f.node + o1 + o2) + l.xyz(c, f.node + o2));
        xb[c - 1] =
            0.125 * (l.xyz(c, cellNode) + l.xyz(c, cellNode + 1) + l.xyz(c, cellNode + ns.di) +
                     l.xyz(c, cellNode + 1 + ns.di) + l.xyz(c, cellNode + ns.dij) + l.xyz(c, cellNode + 1 + ns.dij) +
                     l.xyz(c, cellNode + ns.di + ns.dij) + l.xyz(c, cellNode + 1 + ns.di + ns.dij));
      }
      const double dx = xf[0] - xb[0], dy = xf[1] - xb[1], dz = xf[2] - xb[2];
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
      const double n[3] = {f.s[0] / f.area, f.s[1] / f.area, f.s[2] / f.area};
      double du[3];
      for (int c = 0; c < 3; ++c) du[c] = 0.5 * (l.dv(c + 1, f.cell) - l.dv(c + 1, f.dummy));
      const double dun = n[0] * du[0] + n[1] * du[1] + n[2] * du[2];
      const double coef = l.tv(1, f.cell) * f.area / d;
      for (int c = 0; c < 3; ++c) g.forceVis[c] += coef * (du[c] - n[c] * dun);
    });
  }
}

}  // namespace vorn
