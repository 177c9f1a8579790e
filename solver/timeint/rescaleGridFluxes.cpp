#include "GridSpeedScaling.h"
#include "TimeInt.h"

namespace vorn {

// Undoes the scale 1/alpha(n) - s left by the last stage of the step.
void rescaleGridFluxes(Global& g, Region& reg) {
  const int n = g.nStages;
  scaleGridSpeeds(reg, 1.0 / (1.0 / reg.alpha[n - 1] - stageWeightSum(reg, n)));
}

}  // namespace vorn
