#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "LocalTimeStep.h"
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

}  // namespace

// Two explicit Runge-Kutta steps at CFL 3 fill the time levels: the solution
// read goes to cvnm2, the first step's to cvnm1, the second's to cvn. Each
// step is at most a third of the span, so that the span is never used up
// before the first implicit step. That step is made to end on a whole
// multiple of timeStep counted from the start of the run.
double dualTimeStartUp(Global& g, double span, bool movingGrid) {
  g.dualTimeSource = 0;
  storeTimeLevel(g, kFlowVariables, 2);
  if (g.turbOn != 0) storeTimeLevel(g, kTurbulenceVariables, 2);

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
    reg.cfl = 3.0;
    setStageCoefficients(reg, g.nStages, g.timedis);
  }

  double timeDone = 0.0;
  for (int index : {1, 0}) {
    const WithoutPreconditioning physical(g);
    explicitTimeStep(g);
    g.deltaT = std::min(g.deltaT, span / 3.0);
    if (movingGrid) moveGrid(g);
    rungeKutta(g);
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
  double end = 0.0;
  do {
    end += g.timeStep;
  } while (end <= timeDone);
  g.deltaT = end - timeDone;

  g.dualTimeSource = 1;
  return timeDone;
}

}  // namespace vorn
