// Routines of the turbulence model's other parts that the multistage
// iteration calls and that are not built yet: a run that reaches one stops
// with a message naming it.
#include <string>

#include "ModError.h"
#include "Turbulence.h"

namespace vorn {

namespace {

[[noreturn]] void stopPending(const char* what) {
  const Global g;
  errorStop(g, ERR_OPTION_UNKNOWN, std::string("turbulent flow (") + what + " of the turbulence model)");
}

}  // namespace

void turbGradients(Region&, int) { stopPending("gradients"); }
void turbViscousFluxes(Region&) { stopPending("diffusion"); }
void turbSourceTerms(Global&, Region&) { stopPending("source terms"); }

}  // namespace vorn
