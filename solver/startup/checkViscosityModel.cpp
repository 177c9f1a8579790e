/*
 * Stops the run if a Navier-Stokes region's viscModel lies outside VISC_SUTHERLAND..VISC_ANTIBES;
 * other flow models pass unchecked.
 */
#include "ModError.h"
#include "Routines.h"

namespace vorn {

void checkViscosityModel(Global& g) {
  for (const Region& reg : g.regions)
    if (reg.flowModel == FLOW_NAVIER_STOKES && (reg.viscModel < VISC_SUTHERLAND || reg.viscModel > VISC_ANTIBES))
      errorStop(g, ERR_VISCOSITY_MODEL);
}

}  // namespace vorn
