// Placeholders for the turbulence routines of dual time stepping until the
// turbulence model is built; each stops the run naming itself.
#include "ModError.h"
#include "Routines.h"

namespace vorn {

namespace {
[[noreturn]] void pending(const Global& g, const char* name) { errorStop(g, ERR_OPTION_UNKNOWN, name); }
}  // namespace

void turbStoreTimeLevel(Global& g, int) { pending(g, "turbStoreTimeLevel"); }
void turbUnsteadySource(Global& g, Region&) { pending(g, "turbUnsteadySource"); }
void turbShiftTimeLevels(Region&) {
  static const Global g;
  pending(g, "turbShiftTimeLevels");
}

}  // namespace vorn
