#include <cmath>

#include "LocalTimeStep.h"
#include "Format.h"
#include "ModError.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

namespace {

// One steady iteration: a multistage step on the current level (and the
// turbulence model every turbIter iterations). Returns true when it is the
// last of the run's count.
bool steadyIteration(Global& g, DriverState& s, int count) {
  if (g.timedis != TIMEDIS_HYBRID) errorStop(g, ERR_OPTION_UNKNOWN, "time stepping scheme.");
  int formForcing = 0, addForcing = 0;
  hybridMultistage(g, formForcing, addForcing);
  // The turbulence step ends with the eddy viscosity of the state it leaves
  // and its dummy cells refilled: a refresh after it would compute the same.
  if (g.turbOn != 0 && g.turbIter > 0 && g.iter % g.turbIter == 0)
    turbHybridMultistage(g);
  else if (g.turbOn != 0)
    turbRefreshEddyViscosity(g);

  s.runCount += 1;
  g.iter += 1;
  return s.runCount == count;
}

// The time at which an explicit run ends: maxTime, or the solution time
// that maxTime names when it falls on one (to within a millionth of the
// interval), so that a run ended there and continued takes the steps of a
// run that passes it.
double explicitEndTime(const Global& g) {
  if (!(g.wriTime > 0.0)) return g.maxTime;
  const double k = std::round(g.maxTime / g.wriTime);
  return std::abs(g.maxTime - k * g.wriTime) <= 1e-6 * g.wriTime ? k * g.wriTime : g.maxTime;
}

// One explicit physical time step: the global step, shortened or stretched to
// land on the next solution time, or shortened to end the run, then grid
// motion and a Runge-Kutta step. Landing and end aim at times of their own
// (multiples of the solution interval, the end time), not at sums of the
// steps taken, so that a continued run takes the steps of an uninterrupted
// one. Returns true when the step reaches the end time.
bool unsteadyStep(Global& g, DriverState& s, double endTime, bool movingGrid) {
  const WithoutPreconditioning physical(g);
  explicitTimeStep(g);
  // A step lost in the rounding of the end time (zero, with a CFL number of
  // 0, or as good as zero), or one so short that the steps would outnumber
  // the step counter, would never get the run there.
  checkStepCount(g, g.physTime, endTime, g.deltaT, s.runCount);

  // With a solution interval of 0 every step saves; no step is adjusted. A
  // step that would pass both the next solution time and the end lands on
  // the solution time first.
  double t = g.physTime + g.deltaT;
  if (g.wriTime > 0.0 && s.nextSaveTime <= endTime &&
      (std::abs(s.nextSaveTime - t) < g.deltaT / 10.0 || t > s.nextSaveTime))
    t = s.nextSaveTime;
  else if (t > endTime)
    t = endTime;
  g.deltaT = t - g.physTime;

  if (movingGrid) {
    if (g.gridMotionType != GRID_MOTION_LOCAL)
      moveGridGlobal(g);
    else
      moveGrid(g);
  }
  rungeKutta(g);
  if (movingGrid)
    for (Region& reg : g.regions)
      if (isOwned(g, reg) && reg.movingGrid != 0) rescaleGridFluxes(g, reg);
  // The model takes no step here, but its eddy viscosity follows the flow.
  if (g.turbOn != 0) turbRefreshEddyViscosity(g);

  s.runCount += 1;
  g.physTime = t;
  return g.physTime >= endTime;
}

}  // namespace

void timeStepping(Global& g, double timeSpan, int nIter) {
  DriverState& s = g.timeSteppingState;
  g.stopFlag = 0.0;
  s.nextSaveTime = eventTimeAfter(g.startTime, g.wriTime);
  bool movingGrid = false;
  for (const Region& reg : g.regions)
    if (reg.movingGrid != 0) movingGrid = true;
  // An explicit run ends at its end time; the span maxTime - physTime only
  // told the run dispatch that there is time left.
  (void)timeSpan;
  const double endTime = explicitEndTime(g);
  if (g.flowType != FLOW_STEADY && !(g.physTime < endTime))
    errorStop(g, ERR_TIME_BEYOND_MAXTIME,
              formatField("('Current time is= ',1PE12.5,' but max. time is= ',E12.5)", {g.physTime, g.maxTime}));
  // Steps land on every save time, so the saves bound the steps too.
  if (g.flowType != FLOW_STEADY) checkSaveInterval(g, endTime, g.wriTime);

  // In unsteady runs the norm serves only to stop a diverged run; its lines
  // show no residual.
  const bool steady = g.flowType == FLOW_STEADY;
  const IterationEnd end{.steady = steady, .norm = true, .movingGrid = movingGrid, .compactMessage = false,
                         .setStartTime = true};
  for (;;) {
    const bool last = steady ? steadyIteration(g, s, nIter) : unsteadyStep(g, s, endTime, movingGrid);
    if (endIteration(g, s, end, last)) return;
  }
}

}  // namespace vorn
