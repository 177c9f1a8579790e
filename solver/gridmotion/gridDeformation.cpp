// Grid motion (the deformation of the grids of moving regions) is not built
// yet: an unsteady case with a moving region stops at its first time step with
// a message that says so.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void moveGrid(Global& g) { errorStop(g, ERR_OPTION_UNKNOWN, "moving grids (deformation of the grid)"); }
void moveGridGlobal(Global& g) { errorStop(g, ERR_OPTION_UNKNOWN, "moving grids (deformation of the grid)"); }

}  // namespace vorn
