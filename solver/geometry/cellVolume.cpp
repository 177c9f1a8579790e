#include "Geometry.h"

namespace vorn {

namespace {

// Nodes (1-based) of the six faces of a hexahedron.
constexpr int kFaceNodes[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 5, 6},
                                  {3, 4, 7, 8}, {1, 4, 5, 8}, {2, 3, 6, 7}};

}  // namespace

void cellVolume(const double* nodes, const double* faceVectors, double& volume) {
  double sum = 0.0;
  for (int f = 0; f < 6; ++f) {
    double c[3] = {0.0, 0.0, 0.0};
    for (int n : kFaceNodes[f])
      for (int d = 0; d < 3; ++d) c[d] += nodes[3 * (n - 1) + d];
    const double* s = faceVectors + 3 * f;
    sum += 0.25 * c[0] * s[0] + 0.25 * c[1] * s[1] + 0.25 * c[2] * s[2];
  }
  volume = sum / 3.0;
}

}  // namespace vorn
