// Declarations of routines the time integration calls whose own headers are
// not on this branch yet; each is removed when its header arrives.
#pragma once

#include "Global.h"

namespace vorn {

// Dummy-cell refill and exchange.
void boundaryConditions(Global& g, int r);
void completeDummyCells(Global& g, int r);
void sendDummyCells(Global& g, int r);
void exchangeGradients(Global& g, int r);
void sendGradients(Global& g, int r);
void receiveGradients(Global& g, int r);
void transferBuffers(Global& g, int r, int nodeSwitch, int gradSwitch);

}  // namespace vorn
