#include "ModError.h"
#include "StartUp.h"

namespace vorn {

// The connection types 40 and 50 have no implementation and stop the run
// here. Connections of the types 30, 110 and 120 would need send and receive
// buffers only when their source region lies on another processor, which
// never happens in a run on one processor, so no buffer is created.
void allocateExchangeBuffers(Global& g, int r) {
  const Region& reg = regionOf(g, r);
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    const Level& l = levelOf(reg, lev);
    for (int p = 1; p <= reg.nPatches; ++p) {
      if (patchType(patchOf(l, p).bcType).stopsRun) errorStop(g, ERR_UNKNOWN_BC_TYPE);
    }
  }
}

}  // namespace vorn
