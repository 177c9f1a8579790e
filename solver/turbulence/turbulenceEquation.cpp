// The solution of the turbulence model's equation (its multistage steps and
// grid sequencing) is not built yet:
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

void turbHybridMultistage(Global& g) { stopTurbulentFlow(g, "time stepping"); }
void turbRefineGridLevel(Global& g) { stopTurbulentFlow(g, "grid sequencing"); }

}  // namespace vorn
