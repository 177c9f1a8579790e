#include <cstdio>

#include "Format.h"
#include "Routines.h"

namespace vorn {

// The turbulence settings of a region in the listing of the user input.
void turbPrintUserInput(Region& reg) {
  if (reg.turbModel != TURB_SPALART_ALLMARAS) return;
  std::fputs(fortranFormat("(A)", {"    turb. model = Spalart-Allmaras 1 eq."}).c_str(), stdout);
  auto real = [](std::string_view label, double v) {
    std::fputs(fortranFormat("(A,' = ',1PE12.5)", {label, v}).c_str(), stdout);
  };
  real("    CFL        ", reg.turbCfl);
  real("    smoocf     ", reg.turbSmoocf);
  real("    entrLin    ", reg.entrLin);
}

}  // namespace vorn
