#include "Monitor.h"
#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

DriverState& multigridState() {
  static DriverState state;
  return state;
}

// Steady run with one multigrid cycle per iteration. The density tolerance is
// tested once grid sequencing has reached level 1; the solution is saved
// without a grid file, and the end of the run leaves startTime alone.
void multigrid(Global& g, int nIter) {
  DriverState& s = multigridState();
  g.stopFlag = 0.0;

  for (;;) {
    multigridCycle(g);
    if (g.turbOn != 0) turbRefreshEddyViscosity(g);

    OutputFlags f;
    s.runCount += 1;
    g.iter += 1;
    iterationEvents(g, f);
    pollStopFile(g);

    convergenceNorm(g);
    checkDensityResidual(g, f, false);
    f.finished = s.runCount == nIter || (g.curLevel == 1 && g.resDens / g.resDensRef <= g.resTol);
    if (f.finished) f.print = true;

    writeMonitoring(g, f);
    if (f.save) {
      saveFlowState(g, false, false);
      if (f.finished) {
        endRun(g, false);
        return;
      }
    }
    if (g.curLevel > 1 && g.refine > 0 && g.iter % g.refine == 0) switchToFinerLevel(g);
  }
}

}  // namespace vorn
