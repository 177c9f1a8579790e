/*
 * Averages component m over the cells around a face node; the factor 0.25 presumes four cells.
 */
#include "Post.h"

namespace vorn {

double faceNodeValue(const FaceNodeCells& cells, int m, const RealArray& a) {
  double sum = 0.0;
  for (const int c : cells) sum += a(m, c);
  return 0.25 * sum;
}

}  // namespace vorn
