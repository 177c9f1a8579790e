// The run dispatcher's drivers.
#pragma once

#include "Global.h"
#include "Routines.h"

namespace vorn {

// ---- Run dispatch ------------------------------------------------------------
// The drivers flowSolver hands a run to. They point at the time-integration
// drivers; tests replace them with stand-ins and restore them afterwards.
struct RunDrivers {
  void (*multigrid)(Global&, int) = vorn::multigrid;
  void (*timeStepping)(Global&, double, int) = vorn::timeStepping;
  void (*dualMultigrid)(Global&, double) = vorn::dualMultigrid;
  void (*dualTimeStepping)(Global&, double) = vorn::dualTimeStepping;
};
RunDrivers& runDrivers();

// Processor time (user plus system) used by the process so far, in seconds.
double processorTime();

}  // namespace vorn
