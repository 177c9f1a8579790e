#include "Post.h"

namespace vorn {

// The mean of the cell ratios, not the ratio of the means.
double nodeRatio(const NodeCells& cells, int m, const RealArray& a, int n, const RealArray& b) {
  double sum = 0.0;
  for (const int c : cells) sum += a(m, c) / b(n, c);
  return 0.125 * sum;
}

}  // namespace vorn
