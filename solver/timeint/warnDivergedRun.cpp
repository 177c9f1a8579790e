#include <cstdio>

#include "TimeInt.h"

namespace vorn {

// A steady run that used up its iterations with the density residual above
// that of its first iteration (the reference the convergence table divides
// by, taken over from the solution file in a continued run) has diverged: its
// solution is saved all the same, but it is no result, which a WARNING says.
void warnDivergedRun(const Global& g) {
  if (g.myProc != 0 || g.verbLevel == VERBOSITY_QUIET || !(g.resDens > g.resDensRef)) return;
  std::fputs(
      "WARNING - the run ended at MAXITER with the density residual above that of its first iteration: it "
      "diverged; the solution written is not a converged result\n",
      stdout);
  std::fflush(stdout);
}

}  // namespace vorn
