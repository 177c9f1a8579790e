#include <cmath>

#include "ModError.h"
#include "Monitor.h"
#include "TimeInt.h"

namespace vorn {

// A residual that is no longer a number means the solution has diverged:
// the lines of this iteration are printed (the history files keep only
// finite lines) so the run shows where, and it ends without saving the
// broken solution.
void checkDensityResidual(Global& g, OutputFlags& f, bool unsteady) {
  if (std::isfinite(g.resDens)) return;
  f.print = true;
  writeMonitoring(g, f);
  const std::string where = unsteady ? formatField("(A,1PE12.5)", {"density residual, time=", g.physTime})
                                     : formatField("(A,I8)", {"density residual, iteration=", g.iter});
  errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, where);
}

}  // namespace vorn
