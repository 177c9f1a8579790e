#include "Routines.h"

namespace vorn {

// With one processor no node buffer travels.
void transferNodeBuffers(Region&, int) {}

}  // namespace vorn
