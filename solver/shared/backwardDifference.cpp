#include "VariableSet.h"

namespace vorn {

// The second-order backward difference of unequal steps: with h the time from
// level n to the new level and omega = h / (time from n-1 to n), the new
// level's derivative is ((1 + 2 omega) / (1 + omega) w(n+1) - (1 + omega) w(n)
// + omega^2 / (1 + omega) w(n-1)) / h, exact for quadratics in time; scaled
// to the step deltaT, which is h unless the set was left behind (age). Equal
// steps give 1.5, 2 and 0.5 exactly.
// The larger omega, the more the difference extrapolates the change between
// the stored levels over the step, and the less it damps what the step does
// not resolve: from levels a short start-up step apart, a step of wave CFL
// number 4 across Sod's diaphragm ended the inner iterations in NaN. A step
// more than kLargestStepRatio times the spacing (which the drivers avoid),
// one from two levels of the same state, and one that the driver marks take
// the first-order difference from level n alone, as damping as the implicit
// Euler step.
BackwardDifference backwardDifference(const Global& g, const VariableSet& set) {
  const TimeLevelSpacing& t = g.*set.spacing;
  const double h = g.deltaT + t.age;
  const double s = g.deltaT / h;
  if (g.firstOrderStep || !(t.gap > 0.0) || h > kLargestStepRatio * t.gap) return {s, s, 0.0};
  const double omega = h / t.gap;
  return {s * ((1.0 + 2.0 * omega) / (1.0 + omega)), s * (1.0 + omega), s * (omega * omega / (1.0 + omega))};
}

void advanceTimeLevelSpacing(Global& g, const VariableSet& set) {
  TimeLevelSpacing& t = g.*set.spacing;
  t.gap = t.age + g.deltaT;
  t.age = 0.0;
}

}  // namespace vorn
