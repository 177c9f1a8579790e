/*
 * Closes one iteration or physical time step: sets the output flags, checks the residual, writes
 * the monitoring, then saves. The return is true only after the state of a finished run has been
 * saved.
 */
#include "Monitor.h"
#include "TimeInt.h"

namespace vorn {

bool endIteration(Global& g, DriverState& s, const IterationEnd& how, bool last) {
  OutputFlags f;
  if (how.steady)
    iterationEvents(g, f);
  else
    timeEvents(g, s, f);
  pollStopFile(g);

  if (how.norm) {
    convergenceNorm(g);
    checkDensityResidual(g, f, !how.steady);
    // Comes after the residual check, so a NaN is never recorded; lowestIter 0 means that nothing
    // is recorded yet.
    if (how.steady && g.curLevel == 1 && (s.lowestIter == 0 || g.resDens < s.lowestResidual)) {
      s.lowestResidual = g.resDens;
      s.lowestIter = g.iter;
    }
  }
  // While grid sequencing still works on a coarser level the tolerance is
  // not tested.
  const bool converged = how.steady && g.curLevel == 1 && g.resDens / g.resDensRef <= g.resTol;
  f.finished = last || converged;
  if (f.finished) f.print = true;

  writeMonitoring(g, f);
  if (f.save) {
    saveFlowState(g, how.movingGrid, how.compactMessage);
    if (f.finished) {
      if (how.steady && last && !converged) warnDivergedRun(g, s);
      if (!how.steady) warnUnconvergedSteps(g, s);
      endRun(g, how.setStartTime);
      return true;
    }
  }
  // With refine 50, iterations 50 and 100 each switch while curLevel is above 1.
  if (how.steady && g.curLevel > 1 && g.refine > 0 && g.iter % g.refine == 0) switchToFinerLevel(g);
  return false;
}

}  // namespace vorn
