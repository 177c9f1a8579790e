// The exchange of grid nodes with regions on other processors is not built:
// with the one processor of this system it is never reached, and should it be,
// the run stops with a message that says so.
#include "ModError.h"
#include "NodeExchange.h"

namespace vorn {

void sendPatchNodes(Global& g, Region&, Region&, Patch&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "regions on several processors (exchange of grid nodes)");
}

void receivePatchNodes(Global& g, Region&, Region&, Patch&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "regions on several processors (exchange of grid nodes)");
}

}  // namespace vorn
