#include "Boundary.h"

namespace vorn {

// Cell dest becomes the mean of cells a and b.
void averageTwoCells(int dest, int a, int b, RealArray& cv) {
  const double* va = cv.at(a);
  const double* vb = cv.at(b);
  double* out = cv.at(dest);
  for (int m = 0; m < 5; ++m) out[m] = 0.5 * (va[m] + vb[m]);
}

}  // namespace vorn
