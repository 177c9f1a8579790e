/*
 * Ends the run when boundary values are to be sent out.
 */
#include "Routines.h"
#include "Coupling.h"

namespace vorn {

void sendBoundaryValues(Region&, int, int) {
  couplingNotImplemented("ERROR: XCsendBoundaryValues not implemented.");
}

}  // namespace vorn
