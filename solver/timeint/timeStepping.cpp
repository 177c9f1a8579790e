#include <cmath>

#include "LocalTimeStep.h"
#include "ModError.h"
#include "Monitor.h"
#include "Routines.h"
#include "TimeInt.h"

namespace vorn {

DriverState& timeSteppingState() {
  static DriverState state;
  return state;
}

namespace {

// One steady iteration: a multistage step on the current level (and the
// turbulence model every turbIter iterations), the convergence norm, and
// the test for the end of the run.
void steadyIteration(Global& g, DriverState& s, int count, OutputFlags& f) {
  if (g.timedis != 1) errorStop(g, ERR_OPTION_UNKNOWN, "time stepping scheme.");
  int formForcing = 0, addForcing = 0;
  hybridMultistage(g, formForcing, addForcing);
  if (g.turbOn != 0 && g.turbIter > 0 && g.iter % g.turbIter == 0) turbHybridMultistage(g);

  s.runCount += 1;
  g.iter += 1;
  iterationEvents(g, f);
  pollStopFile(g);

  convergenceNorm(g);
  checkDensityResidual(g, f, false);
  f.finished = s.runCount == count || (g.curLevel == 1 && g.resDens / g.resDensRef <= g.resTol);
}

// One explicit physical time step: the global step, shortened to end the run
// or to land on the next solution output, grid motion, and a Runge-Kutta step.
void unsteadyStep(Global& g, DriverState& s, double span, double& timeDone, bool movingGrid, OutputFlags& f) {
  g.deltaT = 1e30;
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    if (reg.flowModel != 0)
      timeStepViscous(g, reg);
    else
      timeStepInviscid(g, reg);
  }
  globalTimeStep(g);

  bool lastStep = false;
  if (timeDone + g.deltaT > span) {
    g.deltaT = span - timeDone;
    lastStep = true;
  } else if (g.wriTime > 0.0) {
    // With a solution interval of 0 every step saves; no step is adjusted.
    const double t = g.physTime + g.deltaT;
    if (std::abs(s.nextSaveTime - t) < g.deltaT / 10.0 || t > s.nextSaveTime) g.deltaT = s.nextSaveTime - g.physTime;
  }

  if (movingGrid) {
    if (g.gridMotionType != 0)
      moveGridGlobal(g);
    else
      moveGrid(g);
  }
  rungeKutta(g);
  if (movingGrid)
    for (Region& reg : g.regions)
      if (isOwned(g, reg) && reg.movingGrid != 0) rescaleGridFluxes(g, reg);

  s.runCount += 1;
  timeDone += g.deltaT;
  g.physTime += g.deltaT;
  timeEvents(g, s, f);
  pollStopFile(g);
  f.finished = timeDone >= span || lastStep;
}

}  // namespace

void timeStepping(Global& g, double timeSpan, int nIter) {
  DriverState& s = timeSteppingState();
  g.stopFlag = 0.0;
  s.nextSaveTime = g.startTime + g.wriTime;
  bool movingGrid = false;
  for (const Region& reg : g.regions)
    if (reg.movingGrid != 0) movingGrid = true;
  double timeDone = 0.0;

  for (;;) {
    OutputFlags f;
    if (g.flowType == 0)
      steadyIteration(g, s, nIter, f);
    else
      unsteadyStep(g, s, timeSpan, timeDone, movingGrid, f);
    if (f.finished) f.print = true;

    writeMonitoring(g, f);
    if (f.save) {
      saveFlowState(g, movingGrid, false);
      if (f.finished) {
        endRun(g, true);
        return;
      }
    }
    if (g.curLevel > 1 && g.flowType == 0 && g.refine > 0 && g.iter % g.refine == 0) switchToFinerLevel(g);
  }
}

}  // namespace vorn
