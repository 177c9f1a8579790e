#include "Boundary.h"
#include "Turbulence.h"

namespace vorn {

// The completion of the turbulence dummy cells, with the strips along the
// walls by the model's own conditions.
void turbCompleteDummyCells(Global& g, int r) {
  completeDummyCells(g, r, kTurbulenceVariables,
                     [](Global&, Region& reg, Patch& p, int, EdgeDeps) { turbBcPatchEdges(reg, p, p.bcType); });
}

}  // namespace vorn
