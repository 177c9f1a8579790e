// The face walk of the turbulence transport kernels: every face of the three
// index directions of a region's current level, with the face vector and the
// grid speed that the face convention assigns to it.
#pragma once

#include "FaceLoops.h"

namespace vorn {

// Calls f(R, L, S, g) for the faces of the three directions in turn whose
// higher-index cell R runs over the interior box widened by firstOffset and
// lastOffset in that direction (1, 0: the interior faces; 0, 1: all faces of
// the block); L is the lower-index cell, S the face vector, g the grid speed.
template <typename F>
inline void forEachTurbFace(Region& reg, int firstOffset, int lastOffset, F&& f) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box in = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const RealArray* faceVectors[3] = {&l.si, &l.sj, &l.sk};
  const RealArray* speeds[3] = {&l.gridSpeedI, &l.gridSpeedJ, &l.gridSpeedK};
  const long long flag = l.gridSpeedFlag;
  for (int dir = 0; dir < 3; ++dir) {
    const long long st = disc::dirStride(cs, dir);
    const auto sv = disc::viewOf(*faceVectors[dir]);
    const auto gs = disc::viewOf(*speeds[dir]);
    disc::forEachFace(in, dir, firstOffset, lastOffset, cs, ns,
                      [&](long long c, long long n) { f(c, c - st, sv.at(n), *gs.at(flag * n)); });
  }
}

}  // namespace vorn
