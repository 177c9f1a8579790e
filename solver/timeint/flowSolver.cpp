/*
 * Checks that a run has time or iterations left, then passes control to one of the drivers
 * registered in runDrivers() and times it. The drivers are called through that shared table, so
 * its entries must be set before flowSolver runs.
 */
#include <sys/resource.h>

#include <cstdio>

#include "Format.h"
#include "ModError.h"
#include "RunDrivers.h"

namespace vorn {

// Built on the first call and returned by reference, so entries assigned by a caller are the ones
// flowSolver uses.
RunDrivers& runDrivers() {
  static RunDrivers drivers;
  return drivers;
}

// User plus system time of this process, so time spent waiting is not counted; 2 s and 500000
// microseconds give 2.5.
double processorTime() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// Refuses a run with nothing left to do, hands the run to the driver of its
// flow type, time scheme and multigrid setting, and prints the processor time
// the driver took.
void flowSolver(Global& g, double timeSpan, int nIter) {
  if (g.flowType == FLOW_UNSTEADY) {
    if (timeSpan <= 0.0)
      errorStop(g, ERR_TIME_BEYOND_MAXTIME,
                formatField("('Current time is= ',1PE12.5,' but max. time is= ',E12.5)", {g.physTime, g.maxTime}));
  } else if (nIter <= 0) {
    errorStop(g, ERR_ITERATION_BEYOND_MAXITER,
              formatField("('Current iteration is= ',I6,' but max. iteration is= ',I6)", {g.iter, g.maxIter}));
  }

  const RunDrivers& drivers = runDrivers();
  const double t0 = processorTime();
  if (g.flowType == FLOW_STEADY) {
    if (g.mgCycle != MG_NONE)
      drivers.multigrid(g, nIter);
    else
      drivers.timeStepping(g, timeSpan, nIter);
  } else if (g.flowType == FLOW_UNSTEADY) {
    // Explicit unsteady runs take the plain time-stepping driver whatever mgCycle says; multigrid
    // matters here only for the dual-time drivers.
    if (g.solverType == SOLVER_EXPLICIT)
      drivers.timeStepping(g, timeSpan, nIter);
    else if (g.mgCycle != MG_NONE)
      drivers.dualMultigrid(g, timeSpan);
    else
      drivers.dualTimeStepping(g, timeSpan);
  }
  const double t1 = processorTime();

  if (g.myProc == 0) {
    const std::string line = fortranFormat("(/,A,1PE12.5,A,I5,A)", {"Elapsed time for this run: ", (t1 - t0) / g.nProcs,
                                                                    " sec. (average over ", g.nProcs, " processors)"});
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
  }
}

}  // namespace vorn
