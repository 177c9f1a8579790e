#include "Turbulence.h"

namespace vorn {

void turbReadBcInjection(Global& g, std::FILE* f) { turbReadBcBlock(g, f, BC_INJECT, "Injection boundary."); }

}  // namespace vorn
