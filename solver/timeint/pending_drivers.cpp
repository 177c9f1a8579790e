// Stand-ins for routines built separately that the time integration calls;
// each stops the run naming itself.
#include "ModError.h"
#include "PendingDrivers.h"
#include "Routines.h"

namespace vorn {

namespace {
// Being noreturn, this relies on errorStop never coming back; the routine's name is passed on as
// the message.
[[noreturn]] void pending(const Global& g, const char* name) { errorStop(g, ERR_OPTION_UNKNOWN, name); }
// Supplies a default Global to the routines below whose parameters include none, since errorStop
// needs one. It is built on the first call.
const Global& noCase() {
  static const Global g;
  return g;
}
}  // namespace

void dissipation(Global& g, Region&) { pending(g, "dissipation"); }
void convectiveFluxes(Global& g, Region&) { pending(g, "convectiveFluxes"); }
void accelerationSource(Global& g, Region&) { pending(g, "accelerationSource"); }
void gradients(Global& g, Region&) { pending(g, "gradients"); }
void viscousFluxes(Global& g, Region&) { pending(g, "viscousFluxes"); }
void timeStepInviscid(Global& g, Region&) { pending(g, "timeStepInviscid"); }
void timeStepViscous(Global& g, Region&) { pending(g, "timeStepViscous"); }

void boundaryConditions(Global& g, int) { pending(g, "boundaryConditions"); }
void completeDummyCells(Global& g, int) { pending(g, "completeDummyCells"); }
// The multigrid transfers and the Runge-Kutta stages call this only when nProcs > 1, so a run on
// one process does not stop here.
void sendDummyCells(Global& g, int) { pending(g, "sendDummyCells"); }
void exchangeGradients(Global& g, int) { pending(g, "exchangeGradients"); }
void sendGradients(Global& g, int) { pending(g, "sendGradients"); }
void receiveGradients(Global& g, int) { pending(g, "receiveGradients"); }
void transferBuffers(Global& g, int, int, int) { pending(g, "transferBuffers"); }

void fillDummyFaces(Region&, int, RealArray&) { pending(noCase(), "fillDummyFaces"); }
void fillDummyEdges(Region&, int, RealArray&) { pending(noCase(), "fillDummyEdges"); }
void fillDummyCorners(Region&, int, RealArray&) { pending(noCase(), "fillDummyCorners"); }
// Reached from saveFlowState only when the grid moves.
void writeGrid(Global& g) { pending(g, "writeGrid"); }
void writeSolution(Global& g) { pending(g, "writeSolution"); }

// The cycle's step table takes this address, so the definition is needed even in runs without
// turbulence, where the cycle does not call it.
void turbHybridMultistage(Global& g) { pending(g, "turbHybridMultistage"); }
void turbRefineGridLevel(Global& g) { pending(g, "turbRefineGridLevel"); }
void moveGrid(Global& g) { pending(g, "moveGrid"); }
void moveGridGlobal(Global& g) { pending(g, "moveGridGlobal"); }

}  // namespace vorn
