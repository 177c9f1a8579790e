// The wall distances of the turbulence model (from the wall-coordinates file)
// are not built yet: a turbulent case stops here with a message that says so.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void turbWallDistance(Global& g) {
  errorStop(g, ERR_OPTION_UNKNOWN, "turbulent flow (wall distances of the turbulence model)");
}

}  // namespace vorn
