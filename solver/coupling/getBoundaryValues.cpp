/*
 * Ends the run when a region asks for external boundary values.
 */
#include "Routines.h"
#include "Coupling.h"

namespace vorn {

void getBoundaryValues(Region&, int, int) { couplingNotImplemented("ERROR: XCgetBoundaryValues not implemented."); }

}  // namespace vorn
