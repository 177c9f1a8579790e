/*
 * Overwrites the interior cells' current iterate with a prediction from the three stored time
 * levels, which must be filled beforehand. The flow overload then reforms the dependent variables.
 */
#include "GasModel.h"
#include "IndexHelpers.h"
#include "VariableSet.h"

namespace vorn {

void extrapolateTimeLevels(Region& reg, const VariableSet& set) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const int ne = set.components(l);
  RealArray& w = l.*set.values;
  const RealArray& wn = l.*set.levelN;
  const RealArray& wnm1 = l.*set.levelNm1;
  const RealArray& wnm2 = l.*set.levelNm2;
  const Strides cs = cellStrides(reg, lev);
  // Levels 1, 2, 3 (oldest first) give 3 + 0.5 (9 - 8 + 1) = 4, so a linear trend continues.
  for (int k = 1; k <= l.kcells; ++k)
    for (int j = 1; j <= l.jcells; ++j) {
      const long long c0 = linearIndex(1, j, k, cs.di, cs.dij);
      for (long long p = c0; p < c0 + l.icells; ++p)
        for (int e = 1; e <= ne; ++e) w(e, p) = wn(e, p) + 0.5 * (3.0 * wn(e, p) - 4.0 * wnm1(e, p) + wnm2(e, p));
    }
}

// The flow's extrapolation, with the dependent variables of all cells.
void extrapolateTimeLevels(Region& reg) {
  extrapolateTimeLevels(reg, kFlowVariables);
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  // The span includes dummy cells, whose conserved values the extrapolation left alone.
  dependentVariables(reg, span.first, span.last, 0, 1);
}

}  // namespace vorn
