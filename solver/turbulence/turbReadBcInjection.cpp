/*
 * Gives injection patches their TURBSA1; in a distribution file, two flow values per face are
 * skipped first.
 */
#include "Turbulence.h"

namespace vorn {

void turbReadBcInjection(Global& g, InputFile& f) { turbReadBcBlock(g, f, BC_INJECT, "Injection boundary."); }

}  // namespace vorn
