/*
 * Reads the settings first, because coarsening, boundary checks and processor 0's listing use
 * them.
 */
#include "Routines.h"

namespace vorn {

void initUserInput(Global& g) {
  readUserInput(g);
  coarsenLevels(g);
  checkBcInput(g);
  if (g.myProc == 0 && g.verbLevel == VERBOSITY_LISTING) printUserInput(g, turbPrintUserInput);
}

}  // namespace vorn
