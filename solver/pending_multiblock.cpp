// Stand-ins for routines of the turbulence model that the allocation calls;
// they stop the run until the real routines are linked in.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void turbAllocateRegionLevels(Global& g, int) { errorStop(g, ERR_OPTION_UNKNOWN, "turbAllocateRegionLevels"); }

void turbAllocateExchangeBuffers(Global& g, int) { errorStop(g, ERR_OPTION_UNKNOWN, "turbAllocateExchangeBuffers"); }

}  // namespace vorn
