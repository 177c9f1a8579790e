#include <array>

#include "Allocation.h"
#include "CaseInput.h"
#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn {

namespace {

using Cell = std::array<int, 3>;

struct Counter {
  IntArray count;  // one counter per interior cell
  int ni = 0, nj = 0, nk = 0;
  long long index(const Cell& c) const { return c[0] + (c[1] - 1) * ni + static_cast<long long>(c[2] - 1) * ni * nj; }
  void add(const Cell& c) { ++count(index(c)); }
  // A level without cells in some direction has no counters: read as 0.
  int at(const Cell& c) const { return ni > 0 && nj > 0 && nk > 0 ? count(index(c)) : 0; }
};

[[noreturn]] void faceError(const Global& g, int code, int r, int lev, int face, const Cell& c) {
  errorStop(g, code,
            formatField("('Region ',I5,', level ',I1,', face ',I1,', i,j,k= ',3I6)", {r, lev, face, c[0], c[1], c[2]}));
}

// A boundary cell must be counted once for every block face it lies on: once
// inside a face, twice along a block edge, three times at a block corner, and
// once more for each direction in which the level is one cell thick (its two
// opposite faces then both touch the cell). One sweep checks a pair of
// opposite faces; a runs over the inner loop (1..na), b over the outer.
template <typename CellsAt>
void sweepFaces(const Global& g, const Counter& counter, int r, int lev, int nearFace, int na, int nb,
                CellsAt cellsAt) {
  const int farFace = nearFace + 1;
  auto facesOf = [&](const Cell& c) {
    return (c[0] == 1) + (c[0] == counter.ni) + (c[1] == 1) + (c[1] == counter.nj) + (c[2] == 1) +
           (c[2] == counter.nk);
  };
  for (int b = 1; b <= nb; ++b) {
    for (int a = 1; a <= na; ++a) {
      Cell nearCell, farCell;
      cellsAt(a, b, nearCell, farCell);
      const int v = counter.at(nearCell), x = counter.at(farCell);
      const int nearFaces = facesOf(nearCell), farFaces = facesOf(farCell);

      if (v == 0) faceError(g, ERR_FACES_WITHOUT_BC, r, lev, nearFace, nearCell);
      if (nearFaces == 1 && v > 1) faceError(g, ERR_PATCHES_OVERLAP, r, lev, nearFace, nearCell);
      if (x == 0) faceError(g, ERR_FACES_WITHOUT_BC, r, lev, farFace, farCell);
      if (farFaces == 1 && x > 1) faceError(g, ERR_PATCHES_OVERLAP, r, lev, farFace, farCell);

      if (nearFaces > 1 && v != nearFaces)
        faceError(g, v < nearFaces ? ERR_FACES_WITHOUT_BC : ERR_PATCHES_OVERLAP, r, lev, nearFace, nearCell);
      if (farFaces > 1 && x != farFaces)
        faceError(g, x < farFaces ? ERR_FACES_WITHOUT_BC : ERR_PATCHES_OVERLAP, r, lev, farFace, farCell);
    }
  }
}

void checkLevel(const Global& g, const Region& reg, int r, int lev, Counter& counter) {
  const Level& l = levelOf(reg, lev);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  counter.ni = ni;
  counter.nj = nj;
  counter.nk = nk;
  counter.count.allocate(1, static_cast<long long>(ni) * nj * nk);

  checkPatchRanges(g, reg, r, lev);
  for (int p = 1; p <= reg.nPatches; ++p) {
    const Box b = patchCellRange(reg, patchOf(l, p), lev);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) counter.add({i, j, k});
  }

  sweepFaces(g, counter, r, lev, 1, nj, nk, [&](int j, int k, Cell& nc, Cell& fc) {
    nc = {1, j, k};
    fc = {ni, j, k};
  });
  sweepFaces(g, counter, r, lev, 3, ni, nk, [&](int i, int k, Cell& nc, Cell& fc) {
    nc = {i, 1, k};
    fc = {i, nj, k};
  });
  sweepFaces(g, counter, r, lev, 5, ni, nj, [&](int i, int j, Cell& nc, Cell& fc) {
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
