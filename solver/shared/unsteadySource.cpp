/*
 * Forms the stored levels' share of the time term once per cell and component, dummy cells
 * included, with the weights of backwardDifference.
 */
#include "VariableSet.h"

namespace vorn {

void unsteadySource(Global& g, Region& reg, const VariableSet& set) {
  Level& l = levelOf(reg, reg.curLevel);
  const int ne = set.components(l);
  if (ne == 0) return;
  const LevelCells span = levelCellSpan(reg, reg.curLevel);
  const long long first = span.first, last = span.last;
  const BackwardDifference d = backwardDifference(g);
  // Equal steps of 0.1 give a = 2 / 0.1 = 20 and b = 0.5 / 0.1 = 5; a first-order step gives 10
  // and 0, which drops level n-1.
  const double a = d.n / g.deltaT;
  const double b = d.nm1 / g.deltaT;
  const double* wn = (l.*set.levelN).at(first);
  const double* wnm1 = (l.*set.levelNm1).at(first);
  const double* vol = &l.vol(first);
  double* src = (l.*set.timeSource).at(first);

  if (reg.movingGrid != 0) {
    const double* volN = &l.volOld(first);
    const double* volNm1 = &l.volNm1(first);
    // The pointers already start at the first cell, so c counts from 0.
    for (long long c = 0; c <= last - first; ++c)
      for (long long m = ne * c; m < ne * c + ne; ++m) src[m] = a * volN[c] * wn[m] - b * volNm1[c] * wnm1[m];
  } else {
    for (long long c = 0; c <= last - first; ++c)
      for (long long m = ne * c; m < ne * c + ne; ++m) src[m] = (a * wn[m] - b * wnm1[m]) * vol[c];
  }
}

}  // namespace vorn
