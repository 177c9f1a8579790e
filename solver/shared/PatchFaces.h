// The boundary faces of one patch as the flux and boundary routines walk them:
// the box of boundary cells, the inward step, where the face of a boundary
// cell sits in the node-indexed face arrays, the sign that turns the stored
// face vector into the outward one, and the column of a face's value set.
#pragma once

#include <cstdlib>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

struct PatchFaces {
  Box box;                     // boundary cells (patchCellRange)
  Step step;                   // inward unit step
  Strides cs, ns;              // cell and node strides of the level
  long long cellStep = 0;      // inward step as a linear cell offset
  long long faceShift = 0;     // node offset from a boundary cell's node index to its face
  double sign = 1.0;           // +1 on faces 1, 3, 5; -1 on faces 2, 4, 6
  RealArray* s = nullptr;      // face vectors of the patch's direction
  RealArray* speed = nullptr;  // face grid speeds of that direction
  int speedFlag = 0;           // gridSpeedFlag of the level

  long long cell(int i, int j, int k) const { return linearIndex(i, j, k, cs.di, cs.dij); }
  long long face(int i, int j, int k) const { return linearIndex(i, j, k, ns.di, ns.dij) + faceShift; }
};

inline PatchFaces patchFaces(Region& reg, const Patch& p, int lev) {
  Level& lv = levelOf(reg, lev);
  PatchFaces f;
  f.box = patchCellRange(reg, p, lev);
  f.step = faceStep(p);
  f.cs = cellStrides(reg, lev);
  f.ns = nodeStrides(reg, lev);
  f.cellStep = f.step.di + static_cast<long long>(f.step.dj) * f.cs.di + static_cast<long long>(f.step.dk) * f.cs.dij;
  const long long nodeStep =
      f.step.di + static_cast<long long>(f.step.dj) * f.ns.di + static_cast<long long>(f.step.dk) * f.ns.dij;
  const bool maxFace = p.face == 2 || p.face == 4 || p.face == 6;
  f.faceShift = maxFace ? -nodeStep : 0;
  f.sign = maxFace ? -1.0 : 1.0;
  if (p.face <= 2) {
    f.s = &lv.si;
    f.speed = &lv.gridSpeedI;
  } else if (p.face <= 4) {
    f.s = &lv.sj;
    f.speed = &lv.gridSpeedJ;
  } else {
    f.s = &lv.sk;
    f.speed = &lv.gridSpeedK;
  }
  f.speedFlag = lv.gridSpeedFlag;
  return f;
}

// Column of bcValues read by the face of boundary cell (i, j, k): one value set
// per face when distributed (first in-face index fastest, stored from column
// -N1 on), else column 0.
inline long long bcColumn(const Patch& p, int i, int j, int k) {
  if (p.distrib == 0) return 0;
  int c1, c2;
  if (p.face <= 2) {
    c1 = j - p.beg1;
    c2 = k - p.beg2;
  } else if (p.face <= 4) {
    c1 = k - p.beg1;
    c2 = i - p.beg2;
  } else {
    c1 = i - p.beg1;
    c2 = j - p.beg2;
  }
  const long long n1 = std::abs(p.end1 - p.beg1) + 1;
  return c1 + static_cast<long long>(c2 - 1) * n1;
}

}  // namespace vorn
