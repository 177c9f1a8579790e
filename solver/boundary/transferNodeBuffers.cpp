#include "Routines.h"

namespace vorn {

// Dummy nodes of connections to regions on other processors would arrive
// here; with a single processor there is nothing to move.
void transferNodeBuffers(Region&, int) {}

}  // namespace vorn
