// Whole-level operations on the cell arrays of a region, shared by the flow's
// and the turbulence model's time integration.
#pragma once

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// First and last linear cell index of a level, dummy layers included.
struct LevelCells {
  int first = 0, last = 0;
};
inline LevelCells levelCellSpan(const Region& reg, int lev) {
  const Box b = cellRangeWithDummies(reg, lev);
  const Strides s = cellStrides(reg, lev);
  return {linearIndex(b.ibeg, b.jbeg, b.kbeg, s), linearIndex(b.iend, b.jend, b.kend, s)};
}

// Sets every component of every dummy cell of the region's current level to 0.
void zeroDummyLayers(Region& reg, RealArray& a);
// Every interior cell of level f takes the values of the coarse cell of
// level f + 1 that covers it (arrays of those two levels of the region); the
// dummy layers of level f take the values of their boundary cells.
void copyCoarseCells(Region& reg, int f, const RealArray& coarse, RealArray& fine);

}  // namespace vorn
