/*
 * Scales the local step in deltaT by each owned region's cfl and keeps the smallest, at most
 * timeStep.
 */
#include <algorithm>

#include "TimeInt.h"

namespace vorn {

void globalTimeStep(Global& g) {
  const double local = g.deltaT;
  double dt = g.timeStep;
  for (const Region& reg : g.regions)
    if (isOwned(g, reg)) dt = std::min(dt, local * reg.cfl);
  g.deltaT = dt;
}

}  // namespace vorn
