/*
 * Sets the four output flags from the iteration count and their intervals.
 */
#include "TimeInt.h"

namespace vorn {

namespace {
// An interval of zero or less gives false before the remainder could divide by zero.
bool multipleOf(int iter, int interval) { return interval > 0 && iter % interval == 0; }
}  // namespace

void iterationEvents(const Global& g, OutputFlags& f) {
  f.print = multipleOf(g.iter, g.prnIter);
  f.save = multipleOf(g.iter, g.wriIter);
  f.probe = multipleOf(g.iter, g.probeWriIter);
  f.thrust = multipleOf(g.iter, g.thrustWriIter);
}

}  // namespace vorn
