#include "Turbulence.h"

namespace vorn {

void turbReadBcFarfield(Global& g, std::FILE* f) { turbReadBcBlock(g, f, BC_FARF, "Farfield boundary."); }

}  // namespace vorn
