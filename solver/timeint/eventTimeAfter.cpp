#include <cmath>

#include "TimeInt.h"

namespace vorn {

namespace {
// A multiple of the interval this close after t (as a fraction of the
// interval) counts as t itself: the time of an event a run has landed on, or
// a start time typed with fewer digits than the time in the solution file.
constexpr double SAME_TIME = 1e-6;
}  // namespace

// Formed as a product, not by adding intervals step after step, so that a
// continued run meets exactly the event times of the run it continues.
double eventTimeAfter(double t, double interval) {
  if (!(interval > 0.0)) return t;
  return (std::floor(t / interval + SAME_TIME) + 1.0) * interval;
}

}  // namespace vorn
