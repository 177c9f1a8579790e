// Index ranges, strides, dummy-cell boxes and the transform of indices across
// a connection patch. Boxes are (ibeg, iend, jbeg, jend, kbeg, kend), inclusive.
#pragma once

#include <array>

#include "Global.h"

namespace vorn {

struct Box {
  int ibeg = 0, iend = -1, jbeg = 0, jend = -1, kbeg = 0, kend = -1;
  bool empty() const { return ibeg > iend || jbeg > jend || kbeg > kend; }
  long long count() const {
    return empty() ? 0 : static_cast<long long>(iend - ibeg + 1) * (jend - jbeg + 1) * (kend - kbeg + 1);
  }
};

struct Strides {
  int di = 0, dij = 0;
};

struct Step {
  int di = 0, dj = 0, dk = 0;
};

using PatchTransform = std::array<int, 12>;  // T(1..12) stored at [0..11]

Box cellRangeWithDummies(const Region& reg, int lev);
Box cellRange(const Region& reg, int lev);
Box nodeRangeWithDummies(const Region& reg, int lev);
Box nodeRange(const Region& reg, int lev);
Strides cellStrides(const Region& reg, int lev);
Strides nodeStrides(const Region& reg, int lev);
// Dummy boxes of block edge 1..12 and corner 1..8; other numbers give an empty box.
Box edgeDummyRange(const Region& reg, int lev, int edge);
Box cornerDummyRange(const Region& reg, int lev, int corner);
Box patchCellRange(const Region& reg, const Patch& p, int lev);
Box patchNodeRange(const Region& reg, const Patch& p, int lev);
Step faceStep(const Patch& p);
Step faceStep(int face);

// Cells of the layers first..last behind the boundary cells of box b, whose
// inward unit step is s: layer m is b moved by m steps against s.
inline Box layersBehind(const Box& b, const Step& s, int first, int last) {
  Box d = b;
  auto widen = [&](int& beg, int& end, int step) {
    if (step > 0) {
      beg -= last;
      end -= first;
    } else if (step < 0) {
      beg += first;
      end += last;
    }
  };
  widen(d.ibeg, d.iend, s.di);
  widen(d.jbeg, d.jend, s.dj);
  widen(d.kbeg, d.kend, s.dk);
  return d;
}

PatchTransform patchTransform(int face, int srcFace, int dir1, int dir2, int aligned, const Step& step,
                              const Step& srcStep, const Box& box, const Box& srcBox);

// First and second in-face index of cell (i, j, k) on a face.
inline void inFaceIndices(int face, int i, int j, int k, int& a, int& b) {
  if (face <= 2) {
    a = j;
    b = k;
  } else if (face <= 4) {
    a = k;
    b = i;
  } else {
    a = i;
    b = j;
  }
}

// Linear index with given strides (cells or nodes).
inline long long linearIndex(int i, int j, int k, int di, int dij) {
  return i + static_cast<long long>(j - 1) * di + static_cast<long long>(k - 1) * dij;
}
inline int linearIndex(int i, int j, int k, const Strides& s) {
  return i + (j - 1) * s.di + (k - 1) * s.dij;
}

inline void mapPatchIndex(int i, int j, int k, const PatchTransform& t, int& is, int& js, int& ks) {
  is = t[0] * i + t[3] * j + t[6] * k + t[9];
  js = t[1] * i + t[4] * j + t[7] * k + t[10];
  ks = t[2] * i + t[5] * j + t[8] * k + t[11];
}
inline int mapPatchIndex(int i, int j, int k, const PatchTransform& t, int di, int dij, int& is, int& js, int& ks) {
  mapPatchIndex(i, j, k, t, is, js, ks);
  return is + (js - 1) * di + (ks - 1) * dij;
}
inline int mapPatchLinear(int i, int j, int k, const PatchTransform& t, int di, int dij) {
  int is, js, ks;
  return mapPatchIndex(i, j, k, t, di, dij, is, js, ks);
}

// rows(first, last) for each row along i of the interior cells of level lev,
// in storage order (linear cell indices).
template <typename Rows>
inline void forEachInteriorRow(const Region& reg, int lev, Rows&& rows) {
  const Box in = cellRange(reg, lev);
  if (in.empty()) return;
  const Strides st = cellStrides(reg, lev);
  for (int k = in.kbeg; k <= in.kend; ++k)
    for (int j = in.jbeg; j <= in.jend; ++j) {
      const int first = linearIndex(in.ibeg, j, k, st);
      rows(first, first + (in.iend - in.ibeg));
    }
}

// Transform of patch p of region reg (level lev) into its source patch.
PatchTransform patchTransformOf(const Global& g, const Region& reg, const Patch& p, int lev);

}  // namespace vorn
