#include "FileNames.h"
#include "ModError.h"
#include "StartUp.h"
#include "readInputUtil.h"

namespace vorn {

// A steady iteration, and an inner iteration of dual time stepping, moves the
// solution by the CFL number times the local time step; a number lost when
// added to 1 (0, or as good as 0) leaves the field unchanged: a steady run
// would report the start field converged, a dual-time run would end every
// physical step after one inner iteration with the flow frozen. Explicit
// unsteady runs step by the CFL number too, and their step check refuses a
// step that cannot advance the time.
void checkCflNumbers(Global& g) {
  if (g.flowType != FLOW_STEADY && g.solverType == SOLVER_EXPLICIT) return;
  const std::string file = caseFileName(g, g.inputDir, ".rin");
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!(1.0 + reg.cfl > 1.0))
      errorStop(g, ERR_QUANTITY_OUT_OF_RANGE,
                InputPlace{.file = file, .blockWord = "section", .block = "# NUMERICS", .key = "CFL", .region = r}
                    .text());
  }
}

}  // namespace vorn
