/*
 * Blends two vectors by component, giving a at s = 0 and b at s = 1.
 */
#include "GridMotion.h"

namespace vorn {

Vector3 interpolLinear(double s, const Vector3& a, const Vector3& b) {
  return {(1.0 - s) * a[0] + s * b[0], (1.0 - s) * a[1] + s * b[1], (1.0 - s) * a[2] + s * b[2]};
}

}  // namespace vorn
