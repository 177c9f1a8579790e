#include "ModError.h"
#include "Turbulence.h"

namespace vorn {

// Connection type 40 has no turbulence exchange with other processors.
void turbSendConnect40(Global& g) { errorStop(g, ERR_BC_NOT_IMPLEMENTED); }

}  // namespace vorn
