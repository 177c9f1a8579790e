#include "Geometry.h"

namespace vorn {

void cellCentre(const double* nodes, double& xc, double& yc, double& zc) {
  // Summed by the four body diagonals (nodes 1-7, 3-5, 2-8, 4-6), which
  // numbering the cell backwards in any direction only permutes within the
  // grouping, so the centre does not depend on the direction of numbering.
  double c[3];
  for (int d = 0; d < 3; ++d) {
    auto at = [&](int n) { return nodes[3 * (n - 1) + d]; };
    c[d] = ((at(1) + at(7)) + (at(3) + at(5))) + ((at(2) + at(8)) + (at(4) + at(6)));
  }
  xc = 0.125 * c[0];
  yc = 0.125 * c[1];
  zc = 0.125 * c[2];
}

}  // namespace vorn
