#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Grid sequencing of the turbulence variables: every interior cell of the
// level that has just become the finest in use takes the values of the coarse
// cell covering it (a last odd layer that no coarse cell covers takes those of
// the nearest one), the dummy layers those of their boundary cells; then the
// eddy viscosity, the boundary conditions and the dummy cells of the level.
void turbRefineGridLevel(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isTurbulentRegion(g, reg)) continue;
    const int f = reg.curLevel, c = f + 1;
    const Level& lc = levelOf(reg, c);
    Level& lf = levelOf(reg, f);
    const Strides sc = cellStrides(reg, c);
    const Strides sf = cellStrides(reg, f);
    const int ne = lf.nTurbEq;
    for (int k = 1; k <= lf.kcells; ++k) {
      const int kc = std::min((k + 1) / 2, lc.kcells);
      for (int j = 1; j <= lf.jcells; ++j) {
        const int jc = std::min((j + 1) / 2, lc.jcells);
        for (int i = 1; i <= lf.icells; ++i) {
          const int ic = std::min((i + 1) / 2, lc.icells);
          const double* from = lc.turbVar.at(linearIndex(ic, jc, kc, sc));
          std::copy(from, from + ne, lf.turbVar.at(linearIndex(i, j, k, sf)));
        }
      }
    }
    fillDummyFaces(reg, f, lf.turbVar);
    fillDummyEdges(reg, f, lf.turbVar);
    fillDummyCorners(reg, f, lf.turbVar);
    if (g.nProcs > 1) turbSendDummyCells(g, r);
    const Box b = cellRangeWithDummies(reg, f);
    turbEddyViscosity(reg, linearIndex(b.ibeg, b.jbeg, b.kbeg, sf), linearIndex(b.iend, b.jend, b.kend, sf));
  }
  turbRefreshDummyCells(g);
}

}  // namespace vorn
