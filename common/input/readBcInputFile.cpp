#include <string>

#include "CaseInput.h"
#include "Routines.h"
#include "readInputUtil.h"

namespace vorn {

void readBcInputFile(Global& g) {
  static constexpr BlockReader blocks[] = {
      {"# BC_FARF", readBcFarfield},     {"# BC_INFLOW", readBcInflow},   {"# BC_INJECT", readBcInjection},
      {"# BC_NOSLIP", readBcNoslipWall}, {"# BC_OUTFLOW", readBcOutflow}, {"# BC_SLIPW", readBcSlipWall},
  };
  const std::string fileName =
      std::string(trimTrailingBlanks(g.inputDir)) + std::string(trimTrailingBlanks(g.casename)) + ".rbc";
  readBlockFile(g, fileName, blocks);
}

}  // namespace vorn
