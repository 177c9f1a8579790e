// Stand-in for a routine built with the central scheme; stops the run if reached.
#include "ModError.h"
#include "Upwind.h"

namespace vorn {

void wallPatchFluxes(Global& g, Region&, Patch&) { errorStop(g, ERR_OPTION_UNKNOWN, "wallPatchFluxes"); }

}  // namespace vorn
