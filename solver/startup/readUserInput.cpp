#include "GridFile.h"
#include "Routines.h"
#include "StartUp.h"

namespace vorn {

void readUserInput(Global& g) {
  setDefaults(g);
  distributeRegions(g);
  readInputFile(g);
  deriveSettings(g);
  if (g.turbOn == 1) turbDeriveSettings(g);
  // The region sizes are known to fit the grid file before anything is sized by them.
  checkGridFileSize(g);
  readBcInputFile(g);
  if (g.turbOn == 1) turbReadBcInputFile(g);
  checkViscosityModel(g);

  checkGasSettings(g);
  checkPrecondSettings(g);
  checkCflNumbers(g);

  g.curLevel = g.startLevel;
  for (Region& reg : g.regions) reg.curLevel = g.startLevel;
}

}  // namespace vorn
