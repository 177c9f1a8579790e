#include "ModError.h"
#include "StartUp.h"

namespace vorn {

// Preconditioning scales with precondCoef * mInfty^2; a zero product would
// divide by zero in every preconditioned step.
void checkPrecondSettings(Global& g) {
  if (g.precondOn == 1 && g.precondCoef * g.mInfty * g.mInfty == 0.0)
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, g.precondCoef == 0.0 ? "PRECONDCOEF" : "ABSVEL");
}

}  // namespace vorn
