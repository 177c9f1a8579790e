#include "Boundary.h"
#include "ModError.h"

namespace vorn {

// Connection type 40 has no exchange with other processors, of flow or
// turbulence values.
void sendConnect40(Global& g) { errorStop(g, ERR_BC_NOT_IMPLEMENTED); }

}  // namespace vorn
