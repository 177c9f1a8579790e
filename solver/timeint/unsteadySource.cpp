#include "Multigrid.h"

namespace vorn {

// The part of the second-order backward difference that comes from the
// stored time levels; the multistage step adds 1.5 vol cv / deltaT. On a
// moving grid each level carries the volume of its own time: V(n) = volOld
// (the grid before this step's motion), V(n-1) = volNm1.
void unsteadySource(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const LevelCells span = levelCellSpan(reg, lev);
  const int nCells = span.last - span.first + 1;
  const double a = 2.0 / g.deltaT;
  const double b = 0.5 / g.deltaT;
  const double* cvn = l.cvn.at(span.first);
  const double* cvnm1 = l.cvnm1.at(span.first);
  const double* vol = l.vol.at(span.first);
  double* src = l.timeSource.at(span.first);

  if (reg.movingGrid != 0) {
    const double* volN = l.volOld.at(span.first);
    const double* volNm1 = l.volNm1.at(span.first);
    for (int c = 0; c < nCells; ++c)
      for (int m = 5 * c; m < 5 * c + 5; ++m) src[m] = a * volN[c] * cvn[m] - b * volNm1[c] * cvnm1[m];
  } else {
    for (int c = 0; c < nCells; ++c)
      for (int m = 5 * c; m < 5 * c + 5; ++m) src[m] = (a * cvn[m] - b * cvnm1[m]) * vol[c];
  }
}

}  // namespace vorn
