#include "Routines.h"

namespace vorn {

// The part of the second-order backward difference of the turbulence
// variables that comes from the stored time levels; turbSourceTerms adds
// 1.5 vol turbVar / deltaT of the current iterate. On a moving grid each level
// carries the volume of its own time, as in the flow's term.
void turbUnsteadySource(Global& g, Region& reg) {
  Level& l = levelOf(reg, reg.curLevel);
  const int ne = l.nTurbEq;
  if (ne == 0) return;
  const long long first = l.turbVar.lo2(), last = l.turbVar.hi2();
  const double a = 2.0 / g.deltaT;
  const double b = 0.5 / g.deltaT;
  const double* wn = l.turbVarN.at(first);
  const double* wnm1 = l.turbVarNm1.at(first);
  const double* vol = &l.vol(first);
  double* src = l.turbTimeSource.at(first);

  if (reg.movingGrid != 0) {
    const double* volN = &l.volOld(first);
    const double* volNm1 = &l.volNm1(first);
    for (long long c = 0; c <= last - first; ++c)
      for (long long m = ne * c; m < ne * c + ne; ++m) src[m] = a * volN[c] * wn[m] - b * volNm1[c] * wnm1[m];
  } else {
    for (long long c = 0; c <= last - first; ++c)
      for (long long m = ne * c; m < ne * c + ne; ++m) src[m] = (a * wn[m] - b * wnm1[m]) * vol[c];
  }
}

}  // namespace vorn
