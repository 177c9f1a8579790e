/*
 * Takes half the cross product of a quadrilateral's diagonals as its area vector; reversing the
 * corner order flips the sign.
 */
#include "Geometry.h"

namespace vorn {

void faceVector(const double* p, double& sx, double& sy, double& sz) {
  const double d1x = p[6] - p[0], d1y = p[7] - p[1], d1z = p[8] - p[2];
  const double d2x = p[9] - p[3], d2y = p[10] - p[4], d2z = p[11] - p[5];
  sx = 0.5 * (d1y * d2z - d1z * d2y);
  sy = 0.5 * (d1z * d2x - d1x * d2z);
  // Unit square (0,0), (1,0), (1,1), (0,1) in x-y: 0.5 * (1 * 1 - 1 * (-1)) = 1.
  sz = 0.5 * (d1x * d2y - d1y * d2x);
}

}  // namespace vorn
