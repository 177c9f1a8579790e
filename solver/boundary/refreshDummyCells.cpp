/*
 * Refreshes the flow variables' dummy cells through the shared two-sweep routine.
 */
#include "Boundary.h"

namespace vorn {

void refreshDummyCells(Global& g) {
  refreshDummies(g, kFlowVariables, boundaryConditions, [](Global& gg, int r) { completeDummyCells(gg, r); });
}

}  // namespace vorn
