#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "Allocation.h"
#include "CaseInput.h"
#include "FileNames.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "InputPlace.h"

namespace vorn {

namespace {

using Cell = std::array<int, 3>;

// The in-face cell indices (a, b) of a cell of face 1..6: j and k on faces 1
// and 2, i and k on faces 3 and 4, i and j on faces 5 and 6.
int aOf(int face, const Cell& c) { return face <= 2 ? c[1] : c[0]; }
int bOf(int face, const Cell& c) { return face <= 4 ? c[2] : c[1]; }

// One counter per cell of each of the six block faces, counting the patches
// of that face that cover the cell. Counting per face keeps a gap or overlap
// on one face apart from the patches of the faces that meet it at a block
// edge.
struct Counter {
  std::array<IntArray, 6> count;
  std::array<int, 6> na{}, nb{};
  int ni = 0, nj = 0, nk = 0;
  long long index(int face, const Cell& c) const {
    return aOf(face, c) + static_cast<long long>(bOf(face, c) - 1) * na[face - 1];
  }
  void add(int face, const Cell& c) { ++count[face - 1](index(face, c)); }
  // A level without cells in some direction has no counters: read as 0.
  int at(int face, const Cell& c) const {
    return ni > 0 && nj > 0 && nk > 0 ? count[face - 1](index(face, c)) : 0;
  }
};

// How far the face cell lies outside the in-face range of a patch box, in
// cells (0: the patch covers it).
int distanceInFace(const Box& b, int face, const Cell& c) {
  const Cell lo{b.ibeg, b.jbeg, b.kbeg}, hi{b.iend, b.jend, b.kend};
  const int a = aOf(face, c), bb = bOf(face, c);
  return std::max({0, aOf(face, lo) - a, a - aOf(face, hi), bOf(face, lo) - bb, bb - bOf(face, hi)});
}

// The patch an error of the face cell names: for an overlap the last patch of
// the face that covers the cell, for a gap the patch of the face nearest to
// it (0 when the face has no patch).
int patchAtCell(const Region& reg, const Level& l, int lev, int face, const Cell& c, bool overlap) {
  int found = 0, nearest = INT_MAX;
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pa = patchOf(l, p);
    if (pa.face != face) continue;
    const int d = distanceInFace(patchCellRange(reg, pa, lev), face, c);
    if (overlap ? d == 0 : d < nearest) {
      found = p;
      nearest = d;
    }
  }
  return found;
}

[[noreturn]] void faceError(const Global& g, int code, const Region& reg, int r, int lev, int face, const Cell& c) {
  std::string text =
      formatField("('Region ',I5,', level ',I1,', face ',I1,', i,j,k= ',3I6)", {r, lev, face, c[0], c[1], c[2]});
  const int p = patchAtCell(reg, levelOf(reg, lev), lev, face, c, code == ERR_PATCHES_OVERLAP);
  if (p > 0) text += formatField("(', patch ',I3)", {p});
  errorStop(g, code, text + ". " + InputPlace{.file = caseFileName(g, g.inputDir, ".rtp")}.text());
}

// Every cell of a block face must be covered by exactly one patch of that
// face. One sweep checks a pair of opposite faces; a runs over the inner loop
// (1..na), b over the outer.
template <typename CellsAt>
void sweepFaces(const Global& g, const Counter& counter, const Region& reg, int r, int lev, int nearFace, int na,
                int nb, CellsAt cellsAt) {
  const int farFace = nearFace + 1;
  for (int b = 1; b <= nb; ++b) {
    for (int a = 1; a <= na; ++a) {
      Cell nearCell, farCell;
      cellsAt(a, b, nearCell, farCell);
      const int v = counter.at(nearFace, nearCell), x = counter.at(farFace, farCell);
      if (v != 1) faceError(g, v == 0 ? ERR_FACES_WITHOUT_BC : ERR_PATCHES_OVERLAP, reg, r, lev, nearFace, nearCell);
      if (x != 1) faceError(g, x == 0 ? ERR_FACES_WITHOUT_BC : ERR_PATCHES_OVERLAP, reg, r, lev, farFace, farCell);
    }
  }
}

void checkLevel(const Global& g, const Region& reg, int r, int lev, Counter& counter) {
  const Level& l = levelOf(reg, lev);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  counter.ni = ni;
  counter.nj = nj;
  counter.nk = nk;
  counter.na = {nj, nj, ni, ni, ni, ni};
  counter.nb = {nk, nk, nk, nk, nj, nj};
  for (int f = 0; f < 6; ++f)
    counter.count[static_cast<std::size_t>(f)].allocate(
        1, static_cast<long long>(counter.na[static_cast<std::size_t>(f)]) * counter.nb[static_cast<std::size_t>(f)]);

  checkPatchRanges(g, reg, r, lev);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Patch& pa = patchOf(l, p);
    const Box b = patchCellRange(reg, pa, lev);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) counter.add(pa.face, {i, j, k});
  }

  sweepFaces(g, counter, reg, r, lev, 1, nj, nk, [&](int j, int k, Cell& nc, Cell& fc) {
    nc = {1, j, k};
    fc = {ni, j, k};
  });
  sweepFaces(g, counter, reg, r, lev, 3, ni, nk, [&](int i, int k, Cell& nc, Cell& fc) {
    nc = {i, 1, k};
    fc = {i, nj, k};
  });
  sweepFaces(g, counter, reg, r, lev, 5, ni, nj, [&](int i, int j, Cell& nc, Cell& fc) {
    nc = {i, j, 1};
    fc = {i, j, nk};
  });
}

}  // namespace

void checkRegionFaces(const Global& g, int lastLevel) {
  Counter counter;
  allocateOrStop(g, [&] {
    for (int r = 1; r <= g.nRegions; ++r) {
      const Region& reg = regionOf(g, r);
      if (!isOwned(g, reg)) continue;
      for (int lev = 1; lev <= lastLevel; ++lev) checkLevel(g, reg, r, lev, counter);
    }
  });
}

}  // namespace vorn
