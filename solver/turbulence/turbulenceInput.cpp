// Stand-ins for the turbulence model's set-up, boundary input and listing
// routines until they are built; each stops the program if reached.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void turbReadBcInputFile(Global& g) { errorStop(g, ERR_OPTION_UNKNOWN, "turbReadBcInputFile"); }

void turbPrintUserInput(Region&) {
  const Global g;
  errorStop(g, ERR_OPTION_UNKNOWN, "turbPrintUserInput");
}

}  // namespace vorn
