// Test cases of multiblock topology built in memory: a structured block cut
// into pieces, each piece a region with its own index orientation, one patch
// per face (patch number = face number): a connection where the face borders
// another piece, otherwise outerType. Every level is built at its own
// resolution from the same cut, so the piece bounds must stay on coarse-cell
// boundaries of every level used.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Global.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn::test {

using Ijk = std::array<int, 3>;

struct Piece {
  Ijk lo, hi;          // cells of the uncut block covered by the piece (level 1)
  Ijk axis{0, 1, 2};   // own axis a runs along block axis axis[a] ...
  Ijk sign{1, 1, 1};   // ... forwards (+1) or backwards (-1)
};

struct CutBlock {
  Ijk n;                     // cells of the uncut block (level 1)
  std::vector<Piece> pieces;
  int nLevels = 1;
  int outerType = BC_NOSLIP;
  int dumcells = 2;

  int scale(int lev) const { return 1 << (lev - 1); }
  Ijk loAt(const Piece& p, int lev) const {
    return {(p.lo[0] - 1) / scale(lev) + 1, (p.lo[1] - 1) / scale(lev) + 1, (p.lo[2] - 1) / scale(lev) + 1};
  }
  Ijk hiAt(const Piece& p, int lev) const {
    return {p.hi[0] / scale(lev), p.hi[1] / scale(lev), p.hi[2] / scale(lev)};
  }
  Ijk cells(int r, int lev) const {
    const Piece& p = pieces[r - 1];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    return {hi[p.axis[0]] - lo[p.axis[0]] + 1, hi[p.axis[1]] - lo[p.axis[1]] + 1, hi[p.axis[2]] - lo[p.axis[2]] + 1};
  }
  // Cell of the uncut block at the position of cell c of region r (dummy cells too).
  Ijk toBlock(int r, int lev, const Ijk& c) const {
    const Piece& p = pieces[r - 1];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk b{};
    for (int a = 0; a < 3; ++a) {
      const int ax = p.axis[a];
      b[ax] = p.sign[a] > 0 ? lo[ax] + c[a] - 1 : hi[ax] - c[a] + 1;
    }
    return b;
  }
  Ijk toLocal(int r, int lev, const Ijk& b) const {
    const Piece& p = pieces[r - 1];
    const Ijk lo = loAt(p, lev), hi = hiAt(p, lev);
    Ijk c{};
    for (int a = 0; a < 3; ++a) {
      const int ax = p.axis[a];
      c[a] = p.sign[a] > 0 ? b[ax] - lo[ax] + 1 : hi[ax] - b[ax] + 1;
    }
    return c;
  }
  // Region holding block cell b, 0 outside the block.
  int owner(int lev, const Ijk& b) const {
    for (int r = 1; r <= static_cast<int>(pieces.size()); ++r) {
      const Ijk lo = loAt(pieces[r - 1], lev), hi = hiAt(pieces[r - 1], lev);
      bool in = true;
      for (int a = 0; a < 3; ++a) in = in && lo[a] <= b[a] && b[a] <= hi[a];
      if (in) return r;
    }
    return 0;
  }
};

// Normal axis and in-face axes (first, second) of a face.
inline void faceAxes(int face, int& normal, int& e1, int& e2) {
  normal = (face - 1) / 2;
  static constexpr int kFirst[3] = {1, 2, 0}, kSecond[3] = {2, 0, 1};
  e1 = kFirst[normal];
  e2 = kSecond[normal];
}

inline Patch makeFacePatch(const CutBlock& cb, int r, int lev, int face) {
  const Ijk n = cb.cells(r, lev);
  int nrm, e1, e2;
  faceAxes(face, nrm, e1, e2);
  Patch p;
  p.face = face;
  p.beg1 = 1;
  p.end1 = n[e1];
  p.beg2 = 1;
  p.end2 = n[e2];
  p.bcDefined = 1;
  p.turbBcDefined = 1;

  // The cell across the face from a boundary cell, in the neighbour's indices.
  const bool low = face % 2 == 1;
  auto across = [&](int a1, int a2, int& s) {
    Ijk c{};
    c[nrm] = low ? 0 : n[nrm] + 1;
    c[e1] = a1;
    c[e2] = a2;
    const Ijk b = cb.toBlock(r, lev, c);
    s = cb.owner(lev, b);
    return s > 0 ? cb.toLocal(s, lev, b) : Ijk{};
  };
  int s = 0;
  const Ijk q00 = across(1, 1, s);
  if (s == 0) {
    p.bcType = cb.outerType;
    return p;
  }
  int s1, s2;
  const Ijk q10 = across(n[e1], 1, s1), q01 = across(1, n[e2], s2);

  // The neighbour's face: its normal axis lies along the same block axis, and
  // the step out of this region is the step into the neighbour.
  const Piece& me = cb.pieces[r - 1];
  const Piece& src = cb.pieces[s - 1];
  const int blockAxis = me.axis[nrm];
  const int outward = (low ? -1 : 1) * me.sign[nrm];  // along the block axis
  int srcNormal = 0;
  while (src.axis[srcNormal] != blockAxis) ++srcNormal;
  const int inward = outward * src.sign[srcNormal];
  const int srcFace = 2 * srcNormal + (inward > 0 ? 1 : 2);
  int sn, f1, f2;
  faceAxes(srcFace, sn, f1, f2);

  p.bcType = BC_CONNECT;
  p.srcRegion = s;
  p.srcPatch = srcFace;
  p.srcFace = srcFace;
  p.aligned = src.axis[f1] == me.axis[e1] ? 1 : 0;
  const Ijk& alongFirst = p.aligned == 1 ? q10 : q01;   // the cell at the end of the source's first range
  const Ijk& alongSecond = p.aligned == 1 ? q01 : q10;  // ... and of its second range
  p.srcBeg1 = q00[f1];
  p.srcEnd1 = alongFirst[f1];
  p.srcBeg2 = q00[f2];
  p.srcEnd2 = alongSecond[f2];
  return p;
}

inline Global makeCase(const CutBlock& cb) {
  Global g;
  g.nRegions = static_cast<int>(cb.pieces.size());
  g.nLevels = cb.nLevels;
  g.regions.resize(cb.pieces.size());
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    reg.id = r;
    reg.localIndex = r;
    reg.active = 1;
    reg.proc = 0;
    reg.dumcells = cb.dumcells;
    reg.nPatches = 6;
    reg.level.resize(static_cast<std::size_t>(cb.nLevels));
    for (int lev = 1; lev <= cb.nLevels; ++lev) {
      Level& l = levelOf(reg, lev);
      const Ijk n = cb.cells(r, lev);
      l.icells = n[0];
      l.jcells = n[1];
      l.kcells = n[2];
      for (int f = 1; f <= 6; ++f) l.patch.push_back(makeFacePatch(cb, r, lev, f));
    }
  }
  return g;
}

// Runs f with errorStop throwing; returns the code and text of the stop, or
// code 0 when f returned.
template <typename F>
std::pair<int, std::string> stopOf(F&& f) {
  setErrorStopThrows(true);
  std::pair<int, std::string> result{0, ""};
  try {
    f();
  } catch (const ErrorStopException& e) {
    result = {e.code, e.text};
  }
  setErrorStopThrows(false);
  return result;
}

}  // namespace vorn::test
