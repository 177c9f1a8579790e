/*
 * Sends the boundary values of owned regions flagged external, then moves startTime to physTime if
 * asked.
 */
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

void endRun(Global& g, bool setStartTime) {
  for (Region& reg : g.regions)
    if (isOwned(g, reg) && reg.external != 0) sendBoundaryValues(reg, 1, 1);
  if (setStartTime) g.startTime = g.physTime;
}

}  // namespace vorn
