/*
 * Forms y = a x for a column-major 5x5 matrix; y must not overlap x.
 */
#include "Precond.h"

namespace vorn {

void matrixVector5(const double* a, const double* x, double* y) {
  for (int r = 0; r < 5; ++r) {
    double s = 0.0;
    for (int k = 0; k < 5; ++k) s += a[r + 5 * k] * x[k];
    y[r] = s;
  }
}

}  // namespace vorn
