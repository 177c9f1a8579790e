#include "Boundary.h"
#include "ModError.h"

namespace vorn {

// Connection type 50 is accepted by the topology reader but not implemented:
// it carries neither flow nor turbulence values.
void bcConnect50(Global& g, Region& /*reg*/, Region& srcReg, Patch& /*p*/, Patch& /*sp*/) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  errorStop(g, ERR_BC_NOT_IMPLEMENTED);
}

}  // namespace vorn
