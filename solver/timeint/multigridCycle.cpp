/*
 * Runs multigrid cycles for steady and dual-time stepping from one shared table of step functions.
 */
#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

// Returned by reference: a step replaced here stays replaced for later cycles.
CycleSteps& cycleSteps() {
  static CycleSteps steps{hybridMultistage, turbHybridMultistage, levelResidual,
                          injection,        restrictResiduals,    prolongateCorrections};
  return steps;
}

void multigridCycle(Global& g) { runMultigridCycle(g, cycleSteps()); }

void dualTimeCycle(Global& g) { runMultigridCycle(g, cycleSteps(), CycleNorm::AfterFinestStep); }

}  // namespace vorn
