#include "Turbulence.h"

namespace vorn {

void turbViscousFluxes(Region& reg) {
  if (reg.turbModel == 2) saViscousFluxes(reg);
}

}  // namespace vorn
