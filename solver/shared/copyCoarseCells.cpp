#include <algorithm>

#include "DummyCells.h"
#include "IndexHelpers.h"
#include "LevelArrays.h"

namespace vorn {

// A fine direction with an odd cell count has a last layer that no coarse
// cell covers; it takes the values of the nearest coarse cell, the last one
// of that direction. The dummy layers then take those of their boundary cells.
void copyCoarseCells(Region& reg, int f, const RealArray& coarse, RealArray& fine) {
  const int c = f + 1;
  const Level& lc = levelOf(reg, c);
  const Level& lf = levelOf(reg, f);
  const Strides sc = cellStrides(reg, c);
  const Strides sf = cellStrides(reg, f);
  const long long n = fine.stride();
  for (int k = 1; k <= lf.kcells; ++k) {
    const int kc = std::min((k + 1) / 2, lc.kcells);
    for (int j = 1; j <= lf.jcells; ++j) {
      const int jc = std::min((j + 1) / 2, lc.jcells);
      for (int i = 1; i <= lf.icells; ++i) {
        const int ic = std::min((i + 1) / 2, lc.icells);
        const double* from = coarse.at(linearIndex(ic, jc, kc, sc));
        std::copy(from, from + n, fine.at(linearIndex(i, j, k, sf)));
      }
    }
  }
  fillDummyFaces(reg, f, fine);
  fillDummyEdges(reg, f, fine);
  fillDummyCorners(reg, f, fine);
}

}  // namespace vorn
