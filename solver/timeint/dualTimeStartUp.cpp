#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Format.h"
#include "IndexHelpers.h"
#include "LocalTimeStep.h"
#include "ModError.h"
#include "Multigrid.h"
#include "Routines.h"
#include "TimeInt.h"
#include "VariableSet.h"

namespace vorn {

namespace {

// What the settings derived for a region's multistage step, which the
// start-up's Runge-Kutta steps replace for their time and hand back after.
struct DerivedStep {
  std::array<double, 5> alpha, alphaFinest, beta;
  std::array<int, 5> dissStage;
  double cfl, cflFinest, smoocf;
};

// The steps from the start-up's last step (before) to a multiple of timeStep
// (the first one, end, or the next ones), done time after the start of the
// run: the fewest that grow by one ratio, at most kLargestStepRatio, to a last
// step no longer than timeStep and at most kLargestStepRatio times shorter
// (with a margin for rounding), so that the steps of timeStep after them
// take the second-order backward difference. The first multiple and the
// fewest steps that fit; none fit only where the start-up's steps are as
// long as timeStep already (one step to the first multiple then).
GrowingSteps planGrowingSteps(double before, double end, double done, double timeStep) {
  const double ratio = 0.999 * kLargestStepRatio;
  const double first = end;
  for (int m = 0; m < 64; ++m, end += timeStep) {
    const double toLand = end - done;
    for (int steps = 1; steps <= 1000; ++steps) {
      // The steps as the driver takes them: each the first of those left.
      double rest = toLand, step = before;
      bool grows = true;
      for (int j = steps; j >= 1 && grows; --j) {
        const double next = growingStep(step, rest, j);
        grows = next <= kLargestStepRatio * step;
        rest -= next;
        step = next;
      }
      if (!grows) continue;  // more steps grow less
      // (Within rounding a step of timeStep is no longer than timeStep.)
      if (step <= (1.0 + 1e-9) * timeStep && timeStep <= ratio * step) return {toLand, steps};
      if (step < timeStep) break;  // more steps end shorter still
    }
  }
  return {first - done, 1};
}

// A state that no step can go on from: a cell of an owned region whose
// density is not positive or whose speed of sound is no number (a pressure
// below zero).
bool brokenState(Global& g) {
  for (Region& reg : g.regions) {
    if (!isOwned(g, reg)) continue;
    const Level& l = levelOf(reg, reg.curLevel);
    const Box b = cellRange(reg, reg.curLevel);
    const Strides s = cellStrides(reg, reg.curLevel);
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j)
        for (int i = b.ibeg; i <= b.iend; ++i) {
          const long long c = linearIndex(i, j, k, s);
          if (!(l.cv(1, c) > 0.0) || !std::isfinite(l.dv(6, c))) return true;
        }
  }
  return false;
}

}  // namespace

// Two explicit Runge-Kutta steps fill the time levels: the solution read goes
// to cvnm2, the first step's to cvnm1, the second's to cvn. They step at half
// the CFL number that explicit runs of the scheme are held to, so that a
// start-up from a discontinuity is not the step that breaks a run whose
// implicit steps go through; each is at most timeStep and a third of the
// span, so that the span is never used up before the first implicit step.
// The implicit steps that follow grow from the last of them to a whole
// multiple of timeStep counted from the start of the run (planGrowingSteps);
// the backward differences take levels n and n-1 one start-up step apart.
double dualTimeStartUp(Global& g, double span, bool movingGrid, GrowingSteps& growing) {
  g.dualTimeSource = 0;
  storeTimeLevel(g, kFlowVariables, 2);
  if (g.turbOn != 0) storeTimeLevel(g, kTurbulenceVariables, 2);
  const double startTime = g.physTime;

  std::vector<DerivedStep> derived;
  try {
    derived.resize(static_cast<std::size_t>(std::max(g.nRegions, 1)));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\nAllocation would exceed memory limit\n", std::strerror(ENOMEM));
    std::exit(1);
  }

  const int timedis = g.timedis, nStages = g.nStages;
  g.timedis = TIMEDIS_RUNGE_KUTTA;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    derived[static_cast<std::size_t>(r - 1)] = {reg.alpha, reg.alphaFinest, reg.beta,     reg.dissStage,
                                                reg.cfl,   reg.cflFinest,   reg.smoocf};
    reg.cfl = 0.5 * rungeKuttaCflBound(reg);
    setStageCoefficients(reg, g.nStages, g.timedis);
  }

  double timeDone = 0.0;
  for (int index : {1, 0}) {
    const WithoutPreconditioning physical(g);
    explicitTimeStep(g);
    g.deltaT = std::min(g.deltaT, span / 3.0);
    if (movingGrid) moveGrid(g);
    rungeKutta(g);
    if (brokenState(g))
      errorStop(g, ERR_QUANTITY_OUT_OF_RANGE,
                formatField("(A,1PE12.5)", {"density or pressure, start-up of dual time stepping failed, time=",
                                            startTime}));
    storeTimeLevel(g, kFlowVariables, index);
    if (g.turbOn != 0) storeTimeLevel(g, kTurbulenceVariables, index);
    g.physTime += g.deltaT;
    timeDone += g.deltaT;
  }

  g.timedis = timedis;
  g.nStages = nStages;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    const DerivedStep& d = derived[static_cast<std::size_t>(r - 1)];
    reg.alpha = d.alpha;
    reg.alphaFinest = d.alphaFinest;
    reg.beta = d.beta;
    reg.dissStage = d.dissStage;
    reg.cfl = d.cfl;
    reg.cflFinest = d.cflFinest;
    reg.smoocf = d.smoocf;
  }

  // n timeStep formed by repeated addition, as the later steps add up.
  const double last = g.deltaT;
  double end = 0.0;
  do {
    end += g.timeStep;
  } while (end <= timeDone);
  growing = planGrowingSteps(last, end, timeDone, g.timeStep);
  g.timeLevelGap = last;
  g.deltaT = growing.toLand;

  g.dualTimeSource = 1;
  return timeDone;
}

}  // namespace vorn
