#include "CaseInput.h"
#include "FileNames.h"
#include "Routines.h"
#include "Turbulence.h"
#include "readInputUtil.h"

namespace vorn {

// Second pass over the boundary-condition file: only the blocks that carry a
// turbulence value are read; every other line is passed over.
void turbReadBcInputFile(Global& g) {
  static constexpr BlockReader blocks[] = {
      {"# BC_FARF", turbReadBcFarfield},
      {"# BC_INFLOW", turbReadBcInflow},
      {"# BC_INJECT", turbReadBcInjection},
  };
  // The first pass has warned of the lines it passed over.
  readBlockFile(g, caseFileName(g, g.inputDir, ".rbc"), blocks, {false});
}

}  // namespace vorn
