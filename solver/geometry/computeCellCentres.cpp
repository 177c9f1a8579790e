#include "Geometry.h"
#include "IndexHelpers.h"

namespace vorn {

void computeCellCentres(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    if (!l.xyzCentre.allocated()) continue;
    const Box c = cellRangeWithDummies(reg, lev);
    const Strides ns = nodeStrides(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    const int di = 1, dj = ns.di, dk = ns.dij;
    for (int k = c.kbeg; k <= c.kend; ++k)
      for (int j = c.jbeg; j <= c.jend; ++j)
        for (int i = c.ibeg; i <= c.iend; ++i) {
          const int m = linearIndex(i, j, k, ns);
          const int node[8] = {m, m + dk, m + dj + dk, m + dj, m + di, m + di + dk, m + di + dj + dk, m + di + dj};
          double p[24];
          for (int n = 0; n < 8; ++n) {
            const double* q = l.xyz.at(node[n]);
            p[3 * n] = q[0];
            p[3 * n + 1] = q[1];
            p[3 * n + 2] = q[2];
          }
          double* x = l.xyzCentre.at(linearIndex(i, j, k, cs));
          cellCentre(p, x[0], x[1], x[2]);
        }
  }
}

}  // namespace vorn
