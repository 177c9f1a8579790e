// Stand-ins for routines built elsewhere, so that this branch links. Each
// stops the run where the real routine would change something.
#include "ModError.h"
#include "NodeExchange.h"
#include "Routines.h"

namespace vorn {

void turbWallDistance(Global& g) { errorStop(g, ERR_OPTION_UNKNOWN, "turbWallDistance"); }

void sendPatchNodes(Global& g, Region&, Region&, Patch&) { errorStop(g, ERR_OPTION_UNKNOWN, "sendPatchNodes"); }

void receivePatchNodes(Global& g, Region&, Region&, Patch&) { errorStop(g, ERR_OPTION_UNKNOWN, "receivePatchNodes"); }

}  // namespace vorn
