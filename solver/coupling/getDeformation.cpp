/*
 * Ends the run when a deformation is requested from outside; no argument is touched.
 */
#include "Routines.h"
#include "Coupling.h"

namespace vorn {

void getDeformation(Region&, std::array<int, 6>&, double, RealArray&) {
  couplingNotImplemented("ERROR: XCgetDeformation not implemented.");
}

}  // namespace vorn
