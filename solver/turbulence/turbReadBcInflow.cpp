/*
 * Limits the shared block reader to BC_INFLOW patches; the text only labels its already-defined
 * error.
 */
#include "Turbulence.h"

namespace vorn {

void turbReadBcInflow(Global& g, InputFile& f) { turbReadBcBlock(g, f, BC_INFLOW, "Inflow boundary."); }

}  // namespace vorn
