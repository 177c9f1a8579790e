#include "Precond.h"

namespace vorn {

// Rows 2..4 of M are the velocity times row 1 plus rho on the diagonal, rows
// 2..4 of G are (-u, 1, 0, 0, 0) / rho and so on, and row 5 of M holds the
// momenta in columns 2..4: the product follows from rows 1 and 5 alone.
void precondMatrixProduct(const double* w, double q2, const double* m, const double* g, double* p) {
  const double vx = w[1], vy = w[2], vz = w[3];
  const double m11 = m[matrixIndex5(1, 1)], m15 = m[matrixIndex5(1, 5)];
  const double m51 = m[matrixIndex5(5, 1)], m55 = m[matrixIndex5(5, 5)];
  for (int j = 0; j < 5; ++j) {
    const double g1 = g[5 * j], g5 = g[5 * j + 4];
    const double p1 = m11 * g1 + m15 * g5;
    p[5 * j] = p1;
    p[5 * j + 1] = vx * p1;
    p[5 * j + 2] = vy * p1;
    p[5 * j + 3] = vz * p1;
    p[5 * j + 4] = m51 * g1 + m55 * g5;
  }
  p[matrixIndex5(2, 1)] -= vx;
  p[matrixIndex5(3, 1)] -= vy;
  p[matrixIndex5(4, 1)] -= vz;
  p[matrixIndex5(5, 1)] -= q2;
  p[matrixIndex5(2, 2)] += 1.0;
  p[matrixIndex5(3, 3)] += 1.0;
  p[matrixIndex5(4, 4)] += 1.0;
  p[matrixIndex5(5, 2)] += vx;
  p[matrixIndex5(5, 3)] += vy;
  p[matrixIndex5(5, 4)] += vz;
}

}  // namespace vorn
