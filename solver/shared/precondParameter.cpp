#include "Precond.h"

#include <algorithm>

namespace vorn {

double precondParameter(double kPrec, double machRef, double urMin2, double gamma, double c, double q2) {
  const double c2 = c * c;
  double m = std::min(q2 / c2, 1.0);
  m = std::max(m, kPrec * machRef * machRef);  // the lower bound wins over the cap
  if (urMin2 > 0.0) m = std::max(m, std::min(urMin2 / c2, 1.0));
  return ((gamma - 1.0) * m + 1.0) / (m * c2);
}

}  // namespace vorn
