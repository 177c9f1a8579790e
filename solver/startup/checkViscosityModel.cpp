#include "ModError.h"
#include "Routines.h"

namespace vorn {

void checkViscosityModel(Global& g) {
  for (const Region& reg : g.regions)
    if (reg.flowModel == 1 && (reg.viscModel < 0 || reg.viscModel > 2)) errorStop(g, ERR_VISCOSITY_MODEL);
}

}  // namespace vorn
