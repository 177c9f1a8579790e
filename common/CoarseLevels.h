// The coarse grid levels of the regions: cell counts and patches derived from
// the finer level, and the nodes of the coarse grids.
#pragma once

#include "Global.h"

namespace vorn {

// Cell counts and patches of levels 2..nLevels of every region.
void coarsenLevels(Global& g);

// Nodes of levels 2..nLevels: every second node of the finer level.
void coarsenGridNodes(Region& reg, int nLevels);

// Dummy nodes of levels 1..nLevels: each takes the coordinates of the block-face
// node it lies behind (edges and corners included).
void copyDummyNodes(Region& reg, int nLevels);

// Creates the coarse patch's switch and value arrays from the finer patch; the
// coarse patch's counts and ranges must be set.
void coarsenPatchData(Global& g, const Patch& fine, Patch& coarse);

// Each coarse face value is the mean of the 2 x 2 finer face values it covers
// (per-face column layout of bcValues; w = |end - beg| of the in-face ranges).
void coarsenFaceValues(int w1f, int w2f, int w1c, int w2c, int nValues, const RealArray& fine, RealArray& coarse);

}  // namespace vorn
