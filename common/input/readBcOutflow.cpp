#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

// Switch the flow type; types 1 and 2 have the static pressure as their value.
void readBcOutflow(Global& g, InputFile& f) {
  enum { TYPE, PRESS, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"TYPE", "PRESS", "EXTERNAL"};
  SwitchBlock block{BC_OUTFLOW, "Outflow boundary.", keys, EXTERNAL, TYPE, "(outflow type).", flowTypeOf};
  block.valueKey = PRESS;
  block.takesValue = [](int type) { return type != 0; };
  readSwitchBlock(g, f, block);
}

}  // namespace vorn
