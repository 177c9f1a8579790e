/*
 * Hands the gradient computation of the flow variables a filter that passes only Navier-Stokes
 * regions.
 */
#include "Boundary.h"
#include "Discretisation.h"
#include "TimeInt.h"

namespace vorn {

void computeStepGradients(Global& g) {
  gradientsWithDummies(
      g, kFlowVariables, [](const Region& reg) { return reg.flowModel == FLOW_NAVIER_STOKES; }, gradients);
}

}  // namespace vorn
