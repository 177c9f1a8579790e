// Stand-ins for routines built elsewhere, so that this branch links. Each
// stops the run where the real routine would change something.
#include "ModError.h"
#include "NodeExchange.h"
#include "Routines.h"

namespace vorn {

// Sets singularDir of singular-line patches; nothing to do without them.
void singularPatchDirection(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev)
    for (const Patch& p : levelOf(reg, lev).patch)
      if (p.bcType == BC_SINGULAR) errorStop(Global{}, ERR_OPTION_UNKNOWN, "singularPatchDirection");
}

void turbWallDistance(Global& g) { errorStop(g, ERR_OPTION_UNKNOWN, "turbWallDistance"); }

void sendPatchNodes(Global& g, Region&, Region&, Patch&) { errorStop(g, ERR_OPTION_UNKNOWN, "sendPatchNodes"); }

void receivePatchNodes(Global& g, Region&, Region&, Patch&) { errorStop(g, ERR_OPTION_UNKNOWN, "receivePatchNodes"); }

}  // namespace vorn
