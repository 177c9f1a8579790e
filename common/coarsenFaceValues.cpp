#include <algorithm>

#include "CoarseLevels.h"

namespace vorn {

void coarsenFaceValues(int w1f, int w2f, int w1c, int w2c, int first1, int first2, int nValues, const RealArray& fine,
                       RealArray& coarse) {
  if (nValues < 1 || w1c < 0 || w2c < 0) return;
  // Face (x, y) of the finer patch, counted from its first face. A coarse
  // face holds the finer faces 2a + first and 2a + first + 1; one of them
  // that lies outside the finer patch (before its first face, where the
  // finer range starts at an even index, or past its last) belongs to the
  // patch beside it, and the other one is taken twice.
  auto fineColumn = [&](int x, int y) {
    x = std::clamp(x, 0, w1f);
    y = std::clamp(y, 0, w2f);
    return static_cast<long long>(x) + static_cast<long long>(y - 1) * (w1f + 1);
  };
  for (int v = 1; v <= nValues; ++v) {
    for (int b = 0; b <= w2c; ++b) {
      const int y = 2 * b + first2;
      for (int a = 0; a <= w1c; ++a) {
        const int x = 2 * a + first1;
        const double sum = fine(v, fineColumn(x, y)) + fine(v, fineColumn(x + 1, y)) + fine(v, fineColumn(x, y + 1)) +
                           fine(v, fineColumn(x + 1, y + 1));
        coarse(v, a + static_cast<long long>(b - 1) * (w1c + 1)) = 0.25 * sum;
      }
    }
  }
}

}  // namespace vorn
