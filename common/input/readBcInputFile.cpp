#include <string>

#include "CaseInput.h"
#include "FileNames.h"
#include "readInputUtil.h"

namespace vorn {

void readBcInputFile(Global& g) {
  static constexpr BlockReader blocks[] = {
      {"# BC_FARF", readBcFarfield},     {"# BC_INFLOW", readBcInflow},   {"# BC_INJECT", readBcInjection},
      {"# BC_NOSLIP", readBcNoslipWall}, {"# BC_OUTFLOW", readBcOutflow}, {"# BC_SLIPW", readBcSlipWall},
  };
  readBlockFile(g, caseFileName(g, g.inputDir, ".rbc"), blocks);
}

}  // namespace vorn
