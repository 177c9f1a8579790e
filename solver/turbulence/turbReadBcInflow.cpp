#include "Turbulence.h"

namespace vorn {

void turbReadBcInflow(Global& g, std::FILE* f) { turbReadBcBlock(g, f, BC_INFLOW, "Inflow boundary."); }

}  // namespace vorn
