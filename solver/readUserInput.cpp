#include "ModError.h"
#include "Routines.h"

namespace vorn {

void readUserInput(Global& g) {
  setDefaults(g);
  distributeRegions(g);
  readInputFile(g);
  deriveSettings(g);
  if (g.turbOn == 1) turbDeriveSettings(g);
  readBcInputFile(g);
  if (g.turbOn == 1) turbReadBcInputFile(g);
  checkViscosityModel(g);

  // Preconditioning scales by precondCoef * mInfty^2; a zero product would
  // divide by zero in every preconditioned step.
  if (g.precondOn == 1 && g.precondCoef * g.mInfty * g.mInfty == 0.0)
    errorStop(g, ERR_QUANTITY_OUT_OF_RANGE, g.precondCoef == 0.0 ? "PRECONDCOEF" : "ABSVEL");

  g.curLevel = g.startLevel;
  for (Region& reg : g.regions) reg.curLevel = g.startLevel;
}

}  // namespace vorn
