#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Format.h"
#include "ModError.h"
#include "Monitor.h"
#include "Multigrid.h"
#include "Routines.h"
#include "VariableSet.h"

namespace vorn {

namespace {

// Below this density change an inner iteration has nothing left to do.
constexpr double INNER_FLOOR = 2.220446049250313e-14;

void printInnerLine(const Global& g, int m) {
  std::fputs(fortranFormat("(2X,I6,1PE13.4,E13.4)", {m, g.resDens / g.resDensRef, g.resDens}).c_str(), stdout);
}

// Inner iterations in pseudo time of one physical step, until maxSubIter,
// the tolerance relative to the first inner iteration, or the absolute floor.
// A step that ends at maxSubIter short of both counts in s.
void innerIterations(Global& g, InnerIteration inner, const OutputFlags& stepFlags, DriverState& s) {
  const bool talk = g.myProc == 0;
  for (int m = 1;; ++m) {
    g.iter = m;
    if (inner == InnerIteration::MultigridCycle) {
      dualTimeCycle(g);  // takes the norm itself
    } else {
      int formForcing = 0, addForcing = 0;
      hybridMultistage(g, formForcing, addForcing);
      if (g.turbOn != 0) turbHybridMultistage(g);
      convergenceNorm(g);
    }
    if (!std::isfinite(g.resDens)) {
      // The monitoring lines of a diverged step are unsteady lines.
      g.flowType = FLOW_UNSTEADY;
      OutputFlags f = stepFlags;
      checkDensityResidual(g, f, true);
    }
    if (talk && g.verbLevel == VERBOSITY_LISTING) printInnerLine(g, m);

    if (m == g.maxSubIter) break;
    if (g.resDens / g.resDensRef <= g.tolSubIter) break;
    if (g.resDens < INNER_FLOOR) break;
  }
  // A cycle steps the model only every turbIter-th inner iteration; the last
  // inner iteration of a physical step always includes a step of it, so that
  // the model advances in every physical step, however few inner iterations
  // the step takes.
  if (inner == InnerIteration::MultigridCycle && g.turbOn != 0 && !(g.turbIter > 0 && g.iter % g.turbIter == 0))
    turbHybridMultistage(g);
  if (talk && g.verbLevel == VERBOSITY_PROGRESS) printInnerLine(g, g.iter);
  const double ratio = g.resDens / g.resDensRef;
  if (ratio > g.tolSubIter && !(g.resDens < INNER_FLOOR)) {
    s.unconvergedSteps += 1;
    s.worstInnerRatio = std::max(s.worstInnerRatio, ratio);
  }
}

}  // namespace

void advanceDualTime(Global& g, double span, DriverState& s, InnerIteration inner) {
  if (!(g.timeStep > 0.0))
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, formatField("(A,1PE12.5)", {"time step=", g.timeStep}));
  // Steps of timeStep must get the run to its end, and the saves must keep
  // stamps of their own. A save falls on the first step that reaches its
  // time, so two saves are a step apart at least and never closer than
  // wriTime less one step.
  checkStepCount(g, g.physTime, g.physTime + span, g.timeStep, s.runCount);
  checkSaveInterval(g, g.physTime + span, std::max(g.timeStep, g.wriTime - g.timeStep));

  g.deltaT = g.timeStep;
  g.stopFlag = 0.0;
  bool movingGrid = false;
  for (const Region& reg : g.regions)
    if (reg.movingGrid != 0) movingGrid = true;
  double timeDone = 0.0;

  // The norm is formed by the inner iterations.
  const IterationEnd end{.steady = false, .norm = false, .movingGrid = movingGrid, .compactMessage = true,
                         .setStartTime = true};
  // From the short steps of the start-up the steps grow, by kLargestStepRatio
  // at most, to a multiple of timeStep (dualTimeStartUp); from there they are
  // timeStep long. The growing steps take the first-order backward
  // difference: a start from discontinuities excites what steps of many
  // start-up steps do not resolve, which the implicit Euler step damps and
  // the second-order difference carries on. They span one or two timeSteps,
  // so the run stays second order in time.
  GrowingSteps growing;
  if (s.runCount == 0) timeDone = dualTimeStartUp(g, span, movingGrid, growing);

  for (;;) {
    g.firstOrderStep = growing.steps > 0;
    if (growing.steps > 0) {
      // After the step before: the stored levels lie one step apart.
      g.deltaT = growingStep(g.timeLevelGap, growing.toLand, growing.steps);
      growing.toLand -= g.deltaT;
      growing.steps -= 1;
    } else {
      g.deltaT = g.timeStep;
    }
    bool lastStep = false;
    if (timeDone + g.deltaT > span) {
      g.deltaT = span - timeDone;
      lastStep = true;
    }

    if (movingGrid) {
      if (g.gridMotionType != GRID_MOTION_LOCAL)
        moveGridGlobal(g);
      else
        moveGrid(g);
      dualTimeGridFluxes(g);
    }
    for (Region& reg : g.regions) {
      if (!isOwned(g, reg)) continue;
      unsteadySource(g, reg, kFlowVariables);
      if (g.turbOn != 0) unsteadySource(g, reg, kTurbulenceVariables);
    }

    g.flowType = FLOW_STEADY;
    innerIterations(g, inner, OutputFlags{}, s);
    g.flowType = FLOW_UNSTEADY;

    for (Region& reg : g.regions) {
      if (!isOwned(g, reg)) continue;
      shiftTimeLevels(reg, kFlowVariables);
      if (g.turbOn != 0) shiftTimeLevels(reg, kTurbulenceVariables);
    }
    g.timeLevelGap = g.deltaT;

    s.runCount += 1;
    timeDone += g.deltaT;
    g.physTime += g.deltaT;
    if (endIteration(g, s, end, lastStep || timeDone >= span || std::abs(timeDone - span) < g.deltaT / 10.0)) return;
  }
}

}  // namespace vorn
