// Routines of the initial-solution program vnprep.
#pragma once

#include "Global.h"

namespace vorn {

// Reads every "# INITFLOW" block of the user-input file into the initial
// state (initU, initV, initW, initP, initRho) of the regions it covers.
void readInitflowSection(Global& g);

// Fills cv and, in a Navier-Stokes region with the Spalart-Allmaras model,
// turbVar of level lev with the region's initial state, in every cell
// including the dummy layers.
void setInitialFlow(Region& reg, int lev);

// Writes region r (its level curLevel) to the solution file. The call for
// region 1 creates the file and writes its header, the call for region
// nRegions closes it: calls come for r = 1, 2, ..., nRegions in this order.
void writeSolutionRegion(Global& g, int r);

// Writes the centres of the no-slip wall faces of region r (level-1 xyz read
// by readGridRegion) to the wall-coordinates file, opened with the call for
// region 1 and closed with the call for region nRegions.
void writeWallCoordinates(Global& g, int r);

}  // namespace vorn
