#include "GridMotion.h"

namespace vorn {

// The node lies where the straight lines joining corresponding positions on
// opposite edges cross in the unit square: (r, s) its inner and outer
// parameter.
Vector3 interpolFaceTfi(double t, double v, double u, double w, const Vector3& e1, const Vector3& e2, const Vector3& e3,
                        const Vector3& e4, const Vector3& c1, const Vector3& c2, const Vector3& c3, const Vector3& c4) {
  const double a = 1.0 - (t - v) * (u - w);
  const double s = (t - (t - v) * u) / a;
  const double r = (u - t * (u - w)) / a;
  Vector3 d;
  for (int c = 0; c < 3; ++c)
    d[c] = (1.0 - r) * e1[c] + r * e2[c] + (1.0 - s) * e3[c] + s * e4[c] - (1.0 - s) * (1.0 - r) * c1[c] -
           (1.0 - s) * r * c2[c] - s * r * c3[c] - s * (1.0 - r) * c4[c];
  return d;
}

}  // namespace vorn
