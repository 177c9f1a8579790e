/*
 * Fills the dummy nodes behind a connection patch on level 1 with nodes taken from inside the
 * source region. The dummy index is mapped through the patch transform onto the source grid, then
 * the coordinates are copied, shifted or turned, depending on the periodicity.
 */
#include <cmath>

#include "IndexHelpers.h"
#include "ModError.h"
#include "NodeExchange.h"

namespace vorn {

void copyConnectionNodes(Global& g, Region& reg, Region& src, const Patch& p, const Patch& sp) {
  // An inactive source region stops the run before its node arrays are looked up.
  if (src.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);

  const Box box = patchNodeRange(reg, p, 1);
  const Step s = faceStep(p);
  const Strides ns = nodeStrides(reg, 1);
  const Strides nss = nodeStrides(src, 1);
  RealArray& xyz = levelOf(reg, 1).xyz;
  const RealArray& sxyz = levelOf(src, 1).xyz;
  const PatchTransform t = connectionNodeTransform(reg, src, p, sp, xyz, sxyz);

  const double cosA = std::cos(p.angle), sinA = std::sin(p.angle);
  const Periodicity periodicity = patchType(p.bcType).periodicity;
  const int out = s.di + s.dj * ns.di + s.dk * ns.dij;  // linear step into the region
  for (int l = 1; l <= reg.dumcells; ++l)
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, ns);
          // The dummy node lies l steps outside the boundary node b: with a unit step in i only,
          // layer 2 writes b - 2.
          const int d = b - l * out;
          const double* q = sxyz.at(mapPatchLinear(i - l * s.di, j - l * s.dj, k - l * s.dk, t, nss.di, nss.dij));
          double* x = xyz.at(d);
          if (periodicity == Periodicity::None) {
            x[0] = q[0];
            x[1] = q[1];
            x[2] = q[2];
          } else if (periodicity == Periodicity::Translational) {
            // The offset between the periodic boundaries, from the pair of
            // coinciding boundary nodes.
            const double* xb = xyz.at(b);
            // The shift is taken anew for each boundary node; xb is a boundary node, so this loop
            // doesn't write it.
            const double* qb = sxyz.at(mapPatchLinear(i, j, k, t, nss.di, nss.dij));
            x[0] = xb[0] + (q[0] - qb[0]);
            x[1] = xb[1] + (q[1] - qb[1]);
            x[2] = xb[2] + (q[2] - qb[2]);
          } else {
            // Turns by minus the patch angle about x: at 90 degrees (0, 1, 0) becomes (0, 0, -1).
            const double y = q[1], z = q[2];
            x[0] = q[0];
            x[1] = cosA * y + sinA * z;
            x[2] = cosA * z - sinA * y;
          }
        }
}

}  // namespace vorn
