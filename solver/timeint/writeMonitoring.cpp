#include "Monitor.h"
#include "TimeInt.h"

namespace vorn {

// The sums are formed afresh at every output event; a finished iteration
// counts as a probe and a thrust event.
void writeMonitoring(Global& g, OutputFlags& f) {
  g.force = {0.0, 0.0, 0.0};
  g.forceVis = {0.0, 0.0, 0.0};
  g.massIn = 0.0;
  g.massOut = 0.0;
  g.thrustMom = 0.0;
  g.thrustPress = 0.0;

  const bool probe = (f.probe || f.finished) && g.nProbes > 0;
  const bool thrust = (f.thrust || f.finished) && g.thrustType != THRUST_NONE;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    if (probe) writeProbe(g, r);
    if (thrust) computeThrust(g, reg);
    if (f.print) {
      computeMassFlows(g, reg);
      computeWallForces(g, reg);
    }
  }
  if (thrust) writeThrust(g);
  if (f.print) {
    writeConvergence(g);
    if (g.stopFlag > 1.0) f.finished = true;
  }
  if (f.finished) f.save = true;
}

}  // namespace vorn
