/*
 * Averages the nodes of each cell into its centre on levels that store centres, then refreshes the
 * derivatives, which read neighbouring centres.
 */
#include "Geometry.h"

namespace vorn {

void computeCellCentres(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    if (!l.xyzCentre.allocated()) continue;
    forEachCellNodes(reg, lev, [&](int, int c, const double* p) {
      double* x = l.xyzCentre.at(c);
      cellCentre(p, x[0], x[1], x[2]);
    });
    computeCentreDerivatives(reg, lev);
  }
}

}  // namespace vorn
