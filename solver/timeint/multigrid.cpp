#include "Multigrid.h"
#include "Routines.h"

namespace vorn {

// Steady run with one multigrid cycle per iteration. The density tolerance is
// tested once grid sequencing has reached level 1; the solution is saved
// without a grid file, and the end of the run leaves startTime alone.
void multigrid(Global& g, int nIter) {
  DriverState& s = g.multigridState;
  g.stopFlag = 0.0;

  const IterationEnd end{.steady = true, .norm = true, .movingGrid = false, .compactMessage = false,
                         .setStartTime = false};
  for (;;) {
    multigridCycle(g);
    if (g.turbOn != 0) turbRefreshEddyViscosity(g);

    s.runCount += 1;
    g.iter += 1;
    if (endIteration(g, s, end, s.runCount == nIter)) return;
  }
}

}  // namespace vorn
