#include "Routines.h"
#include "StartUp.h"

namespace vorn {

// Creates every array the settings call for: the levels and exchange buffers
// of each owned region (turbulence arrays in Navier-Stokes regions with a
// turbulence model), the gas-property flags and the work arrays.
void allocateMemory(Global& g) {
  g.msgCount = 0;
  g.turbMsgCount = 0;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    allocateRegionLevels(g, r);
    allocateExchangeBuffers(g, r);
    if (reg.flowModel == FLOW_NAVIER_STOKES && reg.turbModel != TURB_NONE) {
      turbAllocateRegionLevels(g, r);
      turbAllocateExchangeBuffers(g, r);
    }
  }
  g.gasPropsPending.fill(1);
  allocateGlobalBuffers(g);
}

}  // namespace vorn
