#include <algorithm>

#include "CoarseLevels.h"

namespace vorn {

void coarsenFaceValues(int w1f, int w2f, int w1c, int w2c, int nValues, const RealArray& fine, RealArray& coarse) {
  if (nValues < 1 || w1c < 0 || w2c < 0) return;
  // Face (x, y) of the finer patch, counted from its first face. A finer range
  // that starts at an even index leaves the last coarse face one finer face
  // short; that face is then taken again instead of reading past the patch.
  auto fineColumn = [&](int x, int y) {
    x = std::min(x, w1f);
    y = std::min(y, w2f);
    return static_cast<long long>(x) + static_cast<long long>(y - 1) * (w1f + 1);
  };
  for (int v = 1; v <= nValues; ++v) {
    for (int b = 0; b <= w2c; ++b) {
      for (int a = 0; a <= w1c; ++a) {
        const double sum = fine(v, fineColumn(2 * a, 2 * b)) + fine(v, fineColumn(2 * a + 1, 2 * b)) +
                           fine(v, fineColumn(2 * a, 2 * b + 1)) + fine(v, fineColumn(2 * a + 1, 2 * b + 1));
        coarse(v, a + static_cast<long long>(b - 1) * (w1c + 1)) = 0.25 * sum;
      }
    }
  }
}

}  // namespace vorn
