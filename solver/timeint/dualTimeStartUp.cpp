#include <algorithm>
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

// Two explicit Runge-Kutta steps at CFL 3 fill the time levels: the solution
// read goes to cvnm2, the first step's to cvnm1, the second's to cvn. Each
// step is at most a third of the span, so that the span is never used up
// before the first implicit step. That step is made to end on a whole
// multiple of timeStep counted from the start of the run.
double dualTimeStartUp(Global& g, double span, bool movingGrid) {
  g.dualTimeSource = 0;
  storeTimeLevel(g, kFlowVariables, 2);
  if (g.turbOn != 0) storeTimeLevel(g, kTurbulenceVariables, 2);

  std::vector<double> savedCfl, savedSmoocf;
  try {
    const std::size_t n = static_cast<std::size_t>(std::max(g.nRegions, 1));
    savedCfl.resize(n);
    savedSmoocf.resize(n);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\nAllocation would exceed memory limit\n", std::strerror(ENOMEM));
    std::exit(1);
  }

  const int timedis = g.timedis;
  g.timedis = TIMEDIS_RUNGE_KUTTA;
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    savedCfl[static_cast<std::size_t>(r - 1)] = reg.cfl;
    savedSmoocf[static_cast<std::size_t>(r - 1)] = reg.smoocf;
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
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    reg.cfl = savedCfl[static_cast<std::size_t>(r - 1)];
    reg.smoocf = savedSmoocf[static_cast<std::size_t>(r - 1)];
    setStageCoefficients(reg, g.nStages, g.timedis, stepsAsMultigridSmoother(g));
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
