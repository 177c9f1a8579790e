#include "Geometry.h"

namespace vorn {

void cellCentre(const double* nodes, double& xc, double& yc, double& zc) {
  double x = 0.0, y = 0.0, z = 0.0;
  for (int n = 0; n < 8; ++n) {
    x += nodes[3 * n];
    y += nodes[3 * n + 1];
    z += nodes[3 * n + 2];
  }
  xc = 0.125 * x;
  yc = 0.125 * y;
  zc = 0.125 * z;
}

}  // namespace vorn
