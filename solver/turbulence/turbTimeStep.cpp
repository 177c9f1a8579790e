#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Local time steps and spectral radii of the model. Behind non-connection
// patches and at block edges and corners the dummy cells take the values of
// the boundary cells; behind connections their own values stay. In
// time-accurate flow the global step is lowered to the smallest local one.
void turbTimeStep(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  if (reg.turbModel == TURB_SPALART_ALLMARAS) saTimeStep(reg);
  fillDummyFacesBcScalar(reg, lev, l.tstep);
  fillDummyEdgesScalar(reg, lev, l.tstep);
  fillDummyCornersScalar(reg, lev, l.tstep);
  fillDummyFacesBc(reg, lev, l.srad);
  fillDummyEdges(reg, lev, l.srad);
  fillDummyCorners(reg, lev, l.srad);

  if (g.flowType != FLOW_UNSTEADY) return;
  const Box b = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) g.deltaT = std::min(g.deltaT, l.tstep(linearIndex(i, j, k, s)));
}

}  // namespace vorn
