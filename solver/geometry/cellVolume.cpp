#include "Geometry.h"

namespace vorn {

namespace {

// Nodes (1-based) of the six faces of a hexahedron as two pairs of opposite
// corners (the face's diagonals). Numbering the cell backwards in any
// direction maps each pair onto a pair of the same or the opposite face, so
// the sums below do not depend on the direction of numbering.
constexpr int kFaceDiagonals[6][2][2] = {{{1, 3}, {2, 4}}, {{5, 7}, {6, 8}}, {{1, 6}, {2, 5}},
                                         {{4, 7}, {3, 8}}, {{1, 8}, {4, 5}}, {{2, 7}, {3, 6}}};

}  // namespace

void cellVolume(const double* nodes, const double* faceVectors, double& volume) {
  double t[6];
  for (int f = 0; f < 6; ++f) {
    const auto& dg = kFaceDiagonals[f];
    double c[3];
    for (int d = 0; d < 3; ++d)
      c[d] = (nodes[3 * (dg[0][0] - 1) + d] + nodes[3 * (dg[0][1] - 1) + d]) +
             (nodes[3 * (dg[1][0] - 1) + d] + nodes[3 * (dg[1][1] - 1) + d]);
    const double* s = faceVectors + 3 * f;
    t[f] = 0.25 * c[0] * s[0] + 0.25 * c[1] * s[1] + 0.25 * c[2] * s[2];
  }
  // Opposite faces first: a cell numbered backwards exchanges them.
  volume = ((t[0] + t[1]) + (t[2] + t[3]) + (t[4] + t[5])) / 3.0;
}

}  // namespace vorn
