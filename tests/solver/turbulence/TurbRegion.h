// A single-level region with the arrays the eddy viscosity and the turbulence
// wall condition use: two dummy layers, tv with the effective slots 3 and 4.
#pragma once

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::test {

inline Patch facePatch(const Level& l, int face, int bcType) {
  Patch p;
  p.bcType = bcType;
  p.face = face;
  p.beg1 = 1;
  p.beg2 = 1;
  p.end1 = face <= 2 ? l.jcells : (face <= 4 ? l.kcells : l.icells);
  p.end2 = face <= 2 ? l.kcells : (face <= 4 ? l.icells : l.jcells);
  return p;
}

// ni x nj x nk cells, Spalart-Allmaras, one patch of type bcType per face;
// every cell value is distinct so that a wrong cell shows.
inline Region makeTurbRegion(int ni, int nj, int nk, int bcType = BC_SLIPW) {
  Region reg;
  reg.dumcells = 2;
  reg.curLevel = 1;
  reg.flowModel = 1;
  reg.turbModel = 2;
  reg.cv1 = 7.1;
  reg.level.resize(1);
  Level& l = reg.level[0];
  l.icells = ni;
  l.jcells = nj;
  l.kcells = nk;
  l.nTv = 4;
  l.tvViscIndex = 3;
  l.tvCondIndex = 4;
  l.prturb = 0.9;
  l.nTurbEq = 1;
  for (int f = 1; f <= 6; ++f) l.patch.push_back(facePatch(l, f, bcType));
  reg.nPatches = 6;

  const Box b = cellRangeWithDummies(reg, 1);
  const Strides s = cellStrides(reg, 1);
  const int c0 = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
  const int c1 = linearIndex(b.iend, b.jend, b.kend, s);
  l.cv.allocate(1, 5, c0, c1);
  l.tv.allocate(1, 4, c0, c1);
  l.turbVar.allocate(1, 1, c0, c1);
  l.gasProps.allocate(1, 2, 0, 1);
  l.gasProps(1, 0) = 1004.5;
  for (int c = c0; c <= c1; ++c) {
    l.cv(1, c) = 1.2;
    l.turbVar(1, c) = 1.0e-4 * (1 + c - c0);
    l.tv(1, c) = 1.0e-5 * (1 + c - c0);
    l.tv(2, c) = 2.0e-2 * (1 + c - c0);
    l.tv(3, c) = -1.0;
    l.tv(4, c) = -2.0;
  }
  return reg;
}

}  // namespace vorn::test
