#include "Boundary.h"
#include "ModError.h"

namespace vorn {

// Connection type 50 has no exchange with other processors, of flow or
// turbulence values.
void sendConnect50(Global& g) { errorStop(g, ERR_BC_NOT_IMPLEMENTED); }

}  // namespace vorn
