#include "ModError.h"
#include "Turbulence.h"

namespace vorn {

// Connections of type 40 carry no turbulence values (turbulent regions reject
// them when their arrays are created).
void turbBcConnect40(Global& g, Region&, Region& srcReg, Patch&, Patch&) {
  if (srcReg.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);
  errorStop(g, ERR_BC_NOT_IMPLEMENTED);
}

}  // namespace vorn
