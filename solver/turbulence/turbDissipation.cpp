#include "Turbulence.h"

namespace vorn {

void turbDissipation(Global&, Region& reg) {
  if (reg.turbModel == 2) saDissipation(reg);
}

}  // namespace vorn
