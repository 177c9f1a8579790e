#include "FileNames.h"
#include "ModError.h"
#include "StartUp.h"

namespace vorn {

// A steady iteration moves the solution by the CFL number times the local
// time step; a number lost when added to 1 (0, or as good as 0) leaves the
// start field unchanged, and the run would report it converged.
void checkCflNumbers(Global& g) {
  if (g.flowType != FLOW_STEADY) return;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!(1.0 + reg.cfl > 1.0))
      errorStop(g, ERR_QUANTITY_OUT_OF_RANGE,
                "File: " + caseFileName(g, g.inputDir, ".rin") + ", section # NUMERICS, key CFL, region " +
                    std::to_string(r));
  }
}

}  // namespace vorn
