/*
 * Sets TURBSA1 on the far-field patches one block covers; a patch set twice stops the run.
 */
#include "Turbulence.h"

namespace vorn {

void turbReadBcFarfield(Global& g, InputFile& f) { turbReadBcBlock(g, f, BC_FARF, "Farfield boundary."); }

}  // namespace vorn
