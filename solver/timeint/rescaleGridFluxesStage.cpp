#include "GridSpeedScaling.h"
#include "TimeInt.h"

namespace vorn {

// Stage 1 divides the speeds by alpha(1), every later stage turns the scale
// 1/alpha(k-1) into 1/alpha(k), and the last stage leaves 1/alpha(n) - s so
// that the weighted sum of the stage fluxes uses the speeds once.
void rescaleGridFluxesStage(Global& g, Region& reg) {
  const int n = g.nStages;
  const int k = reg.stage;
  double f;
  if (k == 1)
    f = 1.0 / reg.alpha[0];
  else if (k < n)
    f = reg.alpha[k - 2] / reg.alpha[k - 1];
  else
    f = reg.alpha[n - 2] * (1.0 / reg.alpha[n - 1] - stageWeightSum(reg, n));
  scaleGridSpeeds(reg, f);
}

}  // namespace vorn
