#include <string>

#include "CaseInput.h"
#include "FileNames.h"
#include "readInputUtil.h"

namespace vorn {

void readBcInputFile(Global& g) {
  // The turbulence value of a block is read in a second pass over the file.
  static constexpr std::string_view turb[] = {"TURBSA1"};
  static constexpr BlockReader blocks[] = {
      {"# BC_FARF", readBcFarfield, turb},  {"# BC_INFLOW", readBcInflow, turb},   {"# BC_INJECT", readBcInjection, turb},
      {"# BC_NOSLIP", readBcNoslipWall},    {"# BC_OUTFLOW", readBcOutflow},       {"# BC_SLIPW", readBcSlipWall},
  };
  readBlockFile(g, caseFileName(g, g.inputDir, ".rbc"), blocks);
}

}  // namespace vorn
