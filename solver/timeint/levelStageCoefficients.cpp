/*
 * The start level has its own stage coefficients; other levels share alpha.
 */
#include "TimeInt.h"

namespace vorn {

const std::array<double, 5>& levelStageCoefficients(const Global& g, const Region& reg, int lev) {
  return lev == g.startLevel ? reg.alphaFinest : reg.alpha;
}

}  // namespace vorn
