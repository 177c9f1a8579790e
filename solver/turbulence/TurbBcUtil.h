// Small helpers of the turbulence boundary conditions.
#pragma once

#include <algorithm>

#include "BoundaryUtil.h"
#include "IndexHelpers.h"

namespace vorn::turbbc {

// The value prescribed at the face of boundary cell (i, j, k): "TURBSA1" times
// the laminar kinematic viscosity of the boundary cell b, never negative.
inline double prescribedValue(const Level& l, const Patch& p, int i, int j, int k, int b) {
  int a1, a2;
  inFaceIndices(p.face, i, j, k, a1, a2);
  const double ratio = p.turbBcValues(1, bnd::valueColumn(p, p.turbDistrib, a1, a2));
  return std::max(0.0, ratio * l.tv(1, b) / l.cv(1, b));
}

// Linear extrapolation into dummy cell d from the two cells inward of it, never negative.
inline double extrapolated(const RealArray& t, int m, int d, int step) {
  return std::max(0.0, 2.0 * t(m, d + step) - t(m, d + 2 * step));
}

}  // namespace vorn::turbbc
