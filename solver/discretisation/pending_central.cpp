// Stand-ins for the upwind and preconditioned routines that are built
// separately; each stops the run until the real routine is linked.
#include "Discretisation.h"
#include "ModError.h"

namespace vorn {

void upwindFluxes1(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "upwindFluxes1"); }
void upwindFluxes2(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "upwindFluxes2"); }
void roeDissipation1(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "roeDissipation1"); }
void roeDissipation2(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "roeDissipation2"); }
void roeDissipationPrecond1(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "roeDissipationPrecond1"); }
void roeDissipationPrecond2(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "roeDissipationPrecond2"); }
void centralDissipationPrecond(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "centralDissipationPrecond"); }
void centralDissipationPrecondCoarse(Global& g, Region&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "centralDissipationPrecondCoarse");
}
void precondResidual(Global& g, Region&) { errorStop(g, ERR_OPTION_UNKNOWN, "precondResidual"); }

}  // namespace vorn
