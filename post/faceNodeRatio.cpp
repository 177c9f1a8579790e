/*
 * Averages the ratio a/b over the cells around a face node, dividing cell by cell before summing;
 * the factor 0.25 presumes four cells.
 */
#include "Post.h"

namespace vorn {

double faceNodeRatio(const FaceNodeCells& cells, int m, const RealArray& a, int n, const RealArray& b) {
  double sum = 0.0;
  for (const int c : cells) sum += a(m, c) / b(n, c);
  return 0.25 * sum;
}

}  // namespace vorn
