#include "Turbulence.h"

namespace vorn {

// There is one processor: no turbulence buffer ever has to move.
void turbTransferBuffers(Global& /*g*/, int /*r*/, int /*gradSwitch*/) {}

}  // namespace vorn
