#include "VariableSet.h"

namespace vorn {

// The second-order backward difference of unequal steps: with omega the ratio
// of the step to the time between the stored levels, the new level's
// derivative is ((1 + 2 omega) / (1 + omega) w(n+1) - (1 + omega) w(n) +
// omega^2 / (1 + omega) w(n-1)) / deltaT, exact for quadratics in time.
// Equal steps give 1.5, 2 and 0.5 exactly.
// The larger omega, the more the difference extrapolates the change between
// the stored levels over the step, and the less it damps what the step does
// not resolve: from levels a short start-up step apart, a step of wave CFL
// number 4 across Sod's diaphragm ended the inner iterations in NaN. The
// steps that grow from the start-up, a step more than kLargestStepRatio times
// the time between the levels (which the drivers avoid) and one from levels
// of the same state take the first-order difference from level n alone,
// which damps as the implicit Euler step does.
BackwardDifference backwardDifference(const Global& g) {
  const double gap = g.timeLevelGap;
  if (g.firstOrderStep || !(gap > 0.0) || g.deltaT > kLargestStepRatio * gap) return {1.0, 1.0, 0.0};
  const double omega = g.deltaT / gap;
  return {(1.0 + 2.0 * omega) / (1.0 + omega), 1.0 + omega, omega * omega / (1.0 + omega)};
}

}  // namespace vorn
