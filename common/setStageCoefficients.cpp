#include <algorithm>

#include "Routines.h"

namespace vorn {

void setStageCoefficients(Region& reg, int& nStages, int timedis) {
  if (timedis == 1) {
    // Hybrid multistage scheme: dissipation evaluated at stages 1, 3 and 5.
    nStages = 5;
    if (reg.discr == 0) {
      reg.alpha = {0.25, 0.1667, 0.375, 0.5, 1.0};
    } else {
      reg.alpha = {0.2742, 0.2067, 0.502, 0.5142, 1.0};
    }
    reg.dissStage = {1, 0, 1, 0, 1};
    reg.beta = {1.0, 0.0, 0.56, 0.0, 0.44};
    return;
  }

  // Classical four-stage Runge-Kutta scheme; stage 5 of alpha is not used.
  nStages = 4;
  reg.alpha[0] = 0.5;
  reg.alpha[1] = 0.5;
  reg.alpha[2] = 1.0;
  reg.alpha[3] = 0.16666666666666666;
  reg.rkWeight[0] = 1.0;
  reg.rkWeight[1] = 2.0;
  reg.rkWeight[2] = 2.0;
  reg.rkWeight[3] = 1.0;
  reg.rkFraction[0] = 0.5;
  reg.rkFraction[1] = 0.5;
  reg.rkFraction[2] = 1.0;
  reg.rkFraction[3] = 1.0;
  reg.dissStage = {1, 1, 1, 1, 1};
  reg.beta = {1.0, 1.0, 1.0, 1.0, 1.0};
  reg.smoocf = -1.0;  // no residual smoothing
  reg.cfl = std::min(reg.cfl, 3.0);
}

}  // namespace vorn
