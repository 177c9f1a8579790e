#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

// Switch extrapolation on (1) or off (0); no values, so its distribution and
// file lines have no effect. All four keys are needed.
void readBcSlipWall(Global& g, InputFile& f) {
  enum { EXTRAPOL, MAXCHANGE, COMPFORCE, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"EXTRAPOL", "MAXCHANGE", "COMPFORCE", "EXTERNAL"};
  SwitchBlock block{BC_SLIPW, "Slip-wall boundary.", keys, EXTERNAL, EXTRAPOL, "",
                    [](double v) { return v > 0.1 ? 1 : 0; }};
  block.everyKeyNeeded = true;
  block.maxChangeKey = MAXCHANGE;
  block.compForceKey = COMPFORCE;
  readSwitchBlock(g, f, block);
}

}  // namespace vorn
