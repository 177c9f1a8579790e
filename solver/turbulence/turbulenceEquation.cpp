// The solution of the turbulence model's equation (its boundary conditions,
// multistage steps, grid sequencing and dual time stepping) is not built yet:
// a turbulent case that gets this far stops with a message that says so.
#include <string>

#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

[[noreturn]] void stopTurbulentFlow(const Global& g, const char* what) {
  errorStop(g, ERR_OPTION_UNKNOWN, std::string("turbulent flow (") + what + " of the turbulence model)");
}

}  // namespace

void turbBoundaryConditions(Global& g, int) { stopTurbulentFlow(g, "boundary conditions"); }
void turbStoreTimeLevel(Global& g, int) { stopTurbulentFlow(g, "dual time stepping"); }
void turbUnsteadySource(Global& g, Region&) { stopTurbulentFlow(g, "dual time stepping"); }
void turbShiftTimeLevels(Region&) {
  const Global g;
  stopTurbulentFlow(g, "dual time stepping");
}

}  // namespace vorn
