/*
 * Runs the boundary conditions over all owned regions that hold the set, and only then the
 * completion, so completion in one region can rely on the conditions having run in the others.
 * External values are fetched after the conditions and sent after the completion.
 */
#include "Boundary.h"
#include "Routines.h"

namespace vorn {

void refreshDummies(Global& g, const VariableSet& set, RegionRoutine conditions, RegionRoutine completion) {
  // Exactly one switch is 1: a set coupled as flow gives 1 and 0, otherwise 0 and 1.
  const int flowSwitch = set.coupledAsFlow ? 1 : 0;
  const int turbSwitch = 1 - flowSwitch;
  auto holds = [&](const Region& reg) { return isOwned(g, reg) && set.heldBy(reg); };
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!holds(reg)) continue;
    conditions(g, r);
    if (reg.external != 0) getBoundaryValues(reg, flowSwitch, turbSwitch);
  }
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!holds(reg)) continue;
    completion(g, r);
    if (reg.external != 0) sendBoundaryValues(reg, flowSwitch, turbSwitch);
  }
  if (g.nProcs > 1)
    for (int r = 1; r <= g.nRegions; ++r)
      if (holds(regionOf(g, r))) transferBuffers(g, r, 0, 0, set);
}

}  // namespace vorn
