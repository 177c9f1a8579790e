#include "BcInputHelpers.h"
#include "CaseInput.h"

namespace vorn {

// Switch 1 adiabatic, 0 isothermal with the wall temperature as its value.
void readBcNoslipWall(Global& g, InputFile& f) {
  enum { ADIABAT, TWALL, COMPFORCE, EXTERNAL, N };
  constexpr std::string_view keys[N] = {"ADIABAT", "TWALL", "COMPFORCE", "EXTERNAL"};
  SwitchBlock block{BC_NOSLIP, "Noslip boundary.", keys, EXTERNAL, ADIABAT, "(adiabatic wall yes/no).",
                    [](double v) { return v >= 0.1 ? 1 : 0; }};
  block.valueKey = TWALL;
  block.takesValue = [](int adiabatic) { return adiabatic == 0; };
  block.compForceKey = COMPFORCE;
  readSwitchBlock(g, f, block);
}

}  // namespace vorn
