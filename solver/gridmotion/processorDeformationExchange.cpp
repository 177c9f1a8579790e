// The exchange of node displacements with regions on other processors is not
// built: with the one processor of this system it is never reached, and
// should it be, the run stops with a message that says so.
#include "GridMotion.h"
#include "ModError.h"

namespace vorn {

void sendConnectionDeformation(Global& g, Region&, Region&, Patch&, const RealArray&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "regions on several processors (exchange of node displacements)");
}

void receiveConnectionDeformation(Global& g, Region&, Region&, Patch&, int, RealArray&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "regions on several processors (exchange of node displacements)");
}

}  // namespace vorn
