#include "ModError.h"
#include "Monitor.h"
#include "Multigrid.h"

namespace vorn {

namespace {

// One multistage step on level lev. A level coarser than the start level
// forms its forcing term on the first visit after the restriction into it and
// keeps it for the second visit of a W-cycle, so that both visits work on the
// same coarse problem.
void smoothLevel(Global& g, const CycleSteps& steps, int lev, int visit) {
  int addForcing = lev != g.startLevel ? 1 : 0;
  int formForcing = addForcing != 0 && visit == 1 ? 1 : 0;
  setCurrentLevel(g, lev);
  if (g.timedis != TIMEDIS_HYBRID) errorStop(g, ERR_OPTION_UNKNOWN, "time stepping scheme.");
  steps.smooth(g, formForcing, addForcing);
}

}  // namespace

// Full-approximation-storage cycle. On the way down each level gets one
// multistage step, its residual and the transfer of solution and residual to
// the next coarser level; the coarsest level gets one step; on the way up the
// corrections are prolongated. A W-cycle turns back down from every level
// between the start and the coarsest level the first time the corrections
// reach it, and moves on up the second time.
void runMultigridCycle(Global& g, const CycleSteps& steps, CycleNorm norm) {
  const int gamma = g.mgCycle == MG_V_CYCLE ? 1 : 2;
  std::array<int, MAX_LEVELS + 1> visits{};
  const int coarsest = g.nLevels;
  int l = g.startLevel;

  for (;;) {
    // Descent from level l to the level above the coarsest.
    for (;;) {
      visits[static_cast<std::size_t>(l)] += 1;
      smoothLevel(g, steps, l, visits[static_cast<std::size_t>(l)]);
      if (l == g.startLevel && norm == CycleNorm::AfterFinestStep) convergenceNorm(g);
      // The turbulence step overwrites the spectral radii, so on the start
      // level it follows the residual that the restriction reads.
      const bool turbStep = l == g.startLevel && g.turbOn != 0 && g.turbIter > 0 && g.iter % g.turbIter == 0;
      if (coarsest == g.startLevel) {
        if (turbStep) steps.turbulence(g);
        return;
      }
      steps.residual(g);
      steps.transferSolution(g);
      steps.restrictResidual(g);
      if (turbStep) steps.turbulence(g);
      if (l + 1 >= coarsest) break;
      ++l;
    }
    smoothLevel(g, steps, coarsest, 1);

    // Ascent until a level needs another pass or the start level is reached.
    int m = coarsest - 1;
    for (;;) {
      steps.prolongate(g);
      setCurrentLevel(g, m);
      if (m <= g.startLevel) return;
      if (visits[static_cast<std::size_t>(m)] != gamma) break;
      visits[static_cast<std::size_t>(m)] = 0;
      --m;
    }
    l = m;
  }
}

}  // namespace vorn
