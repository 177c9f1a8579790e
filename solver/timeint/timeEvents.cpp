#include <cmath>

#include "TimeInt.h"

namespace vorn {

// An event is due when the time reached lies within a tenth of the step of
// its next time, or beyond it. Next times advance by one interval at most per
// step and fall on whole multiples of the interval, the first one after
// startTime. The first step always prints and writes probe and thrust lines,
// without advancing their times.
void timeEvents(const Global& g, DriverState& s, OutputFlags& f) {
  const double t = g.physTime;
  const double tol = g.deltaT / 10.0;
  if (s.runCount == 1) {
    s.nextPrintTime = eventTimeAfter(g.startTime, g.prnTime);
    s.nextSaveTime = eventTimeAfter(g.startTime, g.wriTime);
    s.nextProbeTime = eventTimeAfter(g.startTime, g.probeWriTime);
    s.nextThrustTime = eventTimeAfter(g.startTime, g.thrustWriTime);
  }
  auto due = [&](double next) { return std::abs(next - t) < tol || t > next; };
  auto event = [&](double& next, double interval) {
    if (s.runCount == 1) return true;
    if (!due(next)) return false;
    next = eventTimeAfter(next, interval);
    return true;
  };

  f.print = event(s.nextPrintTime, g.prnTime);
  f.save = due(s.nextSaveTime);
  if (f.save) s.nextSaveTime = eventTimeAfter(s.nextSaveTime, g.wriTime);
  f.probe = event(s.nextProbeTime, g.probeWriTime);
  f.thrust = event(s.nextThrustTime, g.thrustWriTime);
}

}  // namespace vorn
