// Scaling of the face grid speeds of a moving region during a Runge-Kutta
// step: the face fluxes of stage k must see the volume swept since the start
// of the step divided by alpha_k times the step.
#pragma once

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// s = sum over the stages m = 1..n-1 of rkWeight(m) / alpha(m), in index order.
inline double stageWeightSum(const Region& reg, int nStages) {
  double s = 0.0;
  for (int m = 1; m <= nStages - 1; ++m) s += reg.rkWeight[m - 1] / reg.alpha[m - 1];
  return s;
}

// Multiplies the three face grid-speed arrays of the current level by f over
// the whole node range, dummy layers included.
inline void scaleGridSpeeds(Region& reg, double f) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = nodeRangeWithDummies(reg, lev);
  const Strides s = nodeStrides(reg, lev);
  const int first = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
  const int last = linearIndex(b.iend, b.jend, b.kend, s);
  for (int n = first; n <= last; ++n) {
    l.gridSpeedI(n) *= f;
    l.gridSpeedJ(n) *= f;
    l.gridSpeedK(n) *= f;
  }
}

}  // namespace vorn
