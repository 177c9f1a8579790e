// The cut blocks shared by the multiblock tests.
#pragma once

#include "MultiblockCase.h"

namespace vorn::test {

// Own i along block j, own j backwards along block i: a quarter turn about k.
inline Piece turned(Ijk lo, Ijk hi) { return Piece{lo, hi, {1, 0, 2}, {1, -1, 1}}; }

// 12 x 8 x 6 cells cut in two along i.
inline CutBlock cutAlongI(int nLevels) {
  return CutBlock{{12, 8, 6}, {Piece{{1, 1, 1}, {4, 8, 6}}, Piece{{5, 1, 1}, {12, 8, 6}}}, nLevels};
}

// 8 x 12 x 12 cells cut in two along k, the second piece turned: its patch
// pairs with a source whose indices run the other way round (aligned 0) and
// one of whose ranges runs backwards.
inline CutBlock cutAlongKTurned(int nLevels) {
  return CutBlock{{8, 12, 12}, {Piece{{1, 1, 1}, {8, 12, 4}}, turned({1, 1, 5}, {8, 12, 12})}, nLevels};
}

// 12 x 12 x 6 cells cut along i at 4 and along j at 8 into four pieces; with
// turnLast the fourth (the one diagonal to the first) is turned.
inline CutBlock cutIntoFour(int nLevels, bool turnLast) {
  CutBlock cb{{12, 12, 6},
              {Piece{{1, 1, 1}, {4, 8, 6}}, Piece{{5, 1, 1}, {12, 8, 6}}, Piece{{1, 9, 1}, {4, 12, 6}},
               Piece{{5, 9, 1}, {12, 12, 6}}},
              nLevels};
  if (turnLast) cb.pieces[3] = turned({5, 9, 1}, {12, 12, 6});
  return cb;
}

}  // namespace vorn::test
