#include "Routines.h"
#include "Coupling.h"

namespace vorn {

void getDeformation(Region&) { couplingNotImplemented("ERROR: XCgetDeformation not implemented."); }

}  // namespace vorn
