#include <cstdio>
#include <string>

#include "Format.h"
#include "Monitor.h"
#include "TimeInt.h"

namespace vorn {

// A steady run that used up its iterations with the density residual above
// that of its first iteration (the reference the convergence table divides
// by, taken over from the solution file in a continued run) has diverged: its
// solution is saved all the same, but it is no result, which a WARNING says.
// So has one whose residual ended more than two orders above the lowest it
// reached on the finest level in this run: a mode that the iterations grow
// has taken over from the converging solution, however far below the first
// residual it still is.
void warnDivergedRun(const Global& g, const DriverState& s) {
  if (g.myProc != 0 || g.verbLevel == VERBOSITY_QUIET) return;
  if (g.resDens > g.resDensRef) {
    std::fputs(
        "WARNING - the run ended at MAXITER with the density residual above that of its first iteration: it "
        "diverged; the solution written is not a converged result\n",
        stdout);
  } else if (s.lowestIter > 0 && g.resDens > 100.0 * s.lowestResidual) {
    std::fputs(fortranFormat("(A,1PE11.4,A,A,A)",
                             {"WARNING - the run ended at MAXITER with the density residual more than two orders "
                              "above the lowest it reached (res-dens ",
                              logResidual(s.lowestResidual, g.resDensRef), " at iteration ", std::to_string(s.lowestIter),
                              "): it did not converge; the solution written is not a converged result"})
                   .c_str(),
               stdout);
  } else {
    return;
  }
  std::fflush(stdout);
}

}  // namespace vorn
