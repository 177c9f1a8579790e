#include <cmath>
#include <string>

#include "Monitor.h"
#include "TimeInt.h"

namespace vorn {

// The sums are formed afresh at every output event; a finished iteration
// counts as a probe and a thrust event. A history value that is not a finite
// number stops the run after the lines that could be written (the density
// residual named first, as the cause of the others).
void writeMonitoring(Global& g, OutputFlags& f) {
  g.force = {0.0, 0.0, 0.0};
  g.forceVis = {0.0, 0.0, 0.0};
  g.massIn = 0.0;
  g.massOut = 0.0;
  g.thrustMom = 0.0;
  g.thrustPress = 0.0;

  std::string notFinite;
  auto note = [&notFinite](std::string what) {
    if (notFinite.empty()) notFinite = std::move(what);
  };
  const bool probe = (f.probe || f.finished) && g.nProbes > 0;
  const bool thrust = (f.thrust || f.finished) && g.thrustType != THRUST_NONE;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    if (probe) note(writeProbe(g, r));
    if (thrust) computeThrust(g, reg);
    if (f.print) {
      computeMassFlows(g, reg);
      computeWallForces(g, reg);
    }
  }
  if (thrust) note(writeThrust(g));
  if (f.print) {
    const std::string conver = writeConvergence(g);
    if (!conver.empty()) notFinite = conver;
  }
  if (!notFinite.empty()) historyValueStop(g, std::isfinite(g.resDens) ? notFinite : "density residual");
  if (f.print && g.stopFlag > 1.0) f.finished = true;
  if (f.finished) f.save = true;
}

}  // namespace vorn
