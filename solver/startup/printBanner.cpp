/*
 * Hands the solver's two title lines to the shared banner printer.
 */
#include "CommandLine.h"
#include "StartUp.h"

namespace vorn {

void printBanner() {
  printProgramBanner({"SOLUTION OF 3-D EULER/NAVIER-STOKES EQUATIONS", "ON STRUCTURED MULTIBLOCK GRIDS"});
}

}  // namespace vorn
