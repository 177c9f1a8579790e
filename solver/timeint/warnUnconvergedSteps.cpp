#include <cstdio>
#include <string>

#include "Format.h"
#include "TimeInt.h"

namespace vorn {

// A physical step whose inner iterations stopped at MAXSUBITER with the
// density change still above TOLSUBITER of that of its first inner iteration
// has not solved its backward-difference equations: the run goes on from a
// state that is not the step's solution. The run's solution is saved all the
// same, but a WARNING at its end says how many steps did so and how far the
// worst of them stayed from the tolerance.
void warnUnconvergedSteps(const Global& g, const DriverState& s) {
  if (g.myProc != 0 || g.verbLevel == VERBOSITY_QUIET || s.unconvergedSteps == 0) return;
  std::fputs(fortranFormat("(A,A,A,A,A,1PE10.4,A)",
                           {"WARNING - ", std::to_string(s.unconvergedSteps), " of ", std::to_string(s.runCount),
                            " physical steps ended at MAXSUBITER with the density change above TOLSUBITER of that of "
                            "their first inner iteration (at most ",
                            s.worstInnerRatio,
                            " of it): their inner iterations did not converge; the solution written is not a "
                            "converged result"})
                 .c_str(),
             stdout);
  std::fflush(stdout);
}

}  // namespace vorn
