// The turbulence model's part of the boundary-condition input and of the
// settings listing are not built yet: a case with a turbulence model stops
// here with a message that says so.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void turbReadBcInputFile(Global& g) {
  errorStop(g, ERR_OPTION_UNKNOWN, "turbulent flow (boundary values of the turbulence model)");
}

void turbPrintUserInput(Region&) {
  const Global g;
  errorStop(g, ERR_OPTION_UNKNOWN, "turbulent flow (listing of the turbulence model settings)");
}

}  // namespace vorn
