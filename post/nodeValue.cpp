/*
 * Averages component m over the cells around a node; the factor 0.125 presumes eight cells.
 */
#include "Post.h"

namespace vorn {

double nodeValue(const NodeCells& cells, int m, const RealArray& a) {
  double sum = 0.0;
  for (const int c : cells) sum += a(m, c);
  return 0.125 * sum;
}

}  // namespace vorn
