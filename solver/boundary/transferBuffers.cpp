#include "Boundary.h"

namespace vorn {

// There is one processor: no buffer ever has to move.
void transferBuffers(Global& /*g*/, int /*r*/, int /*nodeSwitch*/, int /*gradSwitch*/, const VariableSet& /*set*/) {}

}  // namespace vorn
