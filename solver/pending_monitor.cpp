// Stand-ins for the time-integration drivers until they are built: each stops
// the run naming itself.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void multigrid(Global& g, int) { errorStop(g, ERR_OPTION_UNKNOWN, "multigrid"); }
void dualMultigrid(Global& g, double) { errorStop(g, ERR_OPTION_UNKNOWN, "dualMultigrid"); }
void dualTimeStepping(Global& g, double) { errorStop(g, ERR_OPTION_UNKNOWN, "dualTimeStepping"); }

}  // namespace vorn
