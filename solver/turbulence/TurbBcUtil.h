// Small helpers of the turbulence boundary conditions.
#pragma once

#include <algorithm>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "IndexHelpers.h"
#include "TurbModel.h"

namespace vorn::turbbc {

// The value prescribed at the face of boundary cell (i, j, k): "TURBSA1" times
// the laminar kinematic viscosity of the boundary cell b, never negative.
inline double prescribedValue(const Level& l, const Patch& p, int i, int j, int k, int b) {
  int a1, a2;
  inFaceIndices(p.face, i, j, k, a1, a2);
  const double ratio = p.turbBcValues(1, bnd::valueColumn(p, p.turbDistrib, a1, a2));
  return std::max(0.0, ratio * l.tv(1, b) / l.cv(1, b));
}

// The share of the extrapolated value in the dummy value of a far-field face
// of boundary cell b = (i, j, k) whose stored face vector is s: that of the
// leaving state in the flow's dummy state (farfieldLeavingWeight), from b's
// velocity along the outward normal and speed of sound and the face's
// free-stream Mach number.
inline double farfieldExtrapolatedShare(const Level& l, const Patch& p, int i, int j, int k, long long b,
                                        const double* s) {
  int a1, a2;
  inFaceIndices(p.face, i, j, k, a1, a2);
  const double machInf = p.bcValues(1, bnd::valueColumn(p, a1, a2));
  double n[3];
  bnd::outwardNormal(s, p.face, n);
  return farfieldLeavingWeight(machInf, normalVelocity(l.cv.at(b), n), l.dv(6, b));
}

// Linear extrapolation into dummy cell d from the two cells inward of it, never negative.
inline double extrapolated(const RealArray& t, int m, int d, int step) {
  return std::max(0.0, 2.0 * t(m, d + step) - t(m, d + 2 * step));
}

// bnd::forEachPatchDummy with the eddy viscosity of the dummy cells formed
// after f has filled a row of them along i: f reads no eddy viscosity, and a
// cell's eddy viscosity reads its own values only, so each cell gets what it
// would get formed right after its own fill, at one call per row.
template <typename F>
inline void fillPatchDummies(Region& reg, const Patch& p, F&& f) {
  const int lev = reg.curLevel;
  const Box box = patchCellRange(reg, p, lev);
  const Strides st = cellStrides(reg, lev);
  const int sl = bnd::linearStep(faceStep(p), st);
  const Level& l = levelOf(reg, lev);
  if (box.iend < box.ibeg) return;
  for (int layer = 1; layer <= reg.dumcells; ++layer) {
    const int depth = bnd::mirrorDepth(l, p.face, layer);
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j) {
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, st);
          f(bnd::PatchDummy{layer, i, j, k, b, b - layer * sl, b + depth * sl, sl});
        }
        const int first = linearIndex(box.ibeg, j, k, st) - layer * sl;
        turbEddyViscosity(reg, first, first + (box.iend - box.ibeg));
      }
  }
}

}  // namespace vorn::turbbc
