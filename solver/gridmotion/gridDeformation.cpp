// Stand-ins for the turbulence-model and grid-motion routines that the drivers
// call; each stops the run naming itself.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {
[[noreturn]] void pending(const Global& g, const char* name) { errorStop(g, ERR_OPTION_UNKNOWN, name); }
}  // namespace

void turbHybridMultistage(Global& g) { pending(g, "turbHybridMultistage"); }
void turbRefineGridLevel(Global& g) { pending(g, "turbRefineGridLevel"); }
void moveGrid(Global& g) { pending(g, "moveGrid"); }
void moveGridGlobal(Global& g) { pending(g, "moveGridGlobal"); }

}  // namespace vorn
