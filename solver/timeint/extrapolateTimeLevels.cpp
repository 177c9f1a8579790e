/*
 * Predicts cv from the three stored time levels, then brings the dependent variables into line
 * with it.
 */
#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

// Second-order extrapolation of the interior solution to the next time level.
void extrapolateTimeLevels(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides s = cellStrides(reg, lev);
  for (int k = b.kbeg; k <= b.kend; ++k)
    for (int j = b.jbeg; j <= b.jend; ++j)
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int c = linearIndex(i, j, k, s);
        // A linear history is continued exactly: levels 1, 2, 3 give 3 + 0.5 (9 - 8 + 1) = 4.
        for (int n = 1; n <= 5; ++n)
          l.cv(n, c) = l.cvn(n, c) + 0.5 * (3.0 * l.cvn(n, c) - 4.0 * l.cvnm1(n, c) + l.cvnm2(n, c));
      }
  const LevelCells span = levelCellSpan(reg, lev);
  dependentVariables(reg, span.first, span.last, 0, 1);
}

}  // namespace vorn
