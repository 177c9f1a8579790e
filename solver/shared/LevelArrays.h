// Whole-level operations on the cell arrays of a region, shared by the flow's
// and the turbulence model's time integration.
#pragma once

#include "Global.h"

namespace vorn {

// Sets every component of every dummy cell of the region's current level to 0.
void zeroDummyLayers(Region& reg, RealArray& a);
// Every interior cell of level f takes the values of the coarse cell of
// level f + 1 that covers it (arrays of those two levels of the region); the
// dummy layers of level f take the values of their boundary cells.
void copyCoarseCells(Region& reg, int f, const RealArray& coarse, RealArray& fine);

}  // namespace vorn
