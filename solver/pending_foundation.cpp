// Placeholders for routines that are being built elsewhere; each stops the
// run naming itself until the real routine replaces it.
#include "Global.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {

[[noreturn]] void pending(const Global& g, const char* name) { errorStop(g, ERR_OPTION_UNKNOWN, name); }

}  // namespace

void turbBoundaryConditions(Global& g, int) { pending(g, "turbBoundaryConditions"); }

}  // namespace vorn
