// Internal routines of the multiblock structure: the search for the source
// cells of block-edge and block-corner dummy cells.
#pragma once

#include "Global.h"

namespace vorn {

// One step of the search for the source of one dummy cell of region `region`
// at level `lev`. Finds the first connection patch (types 30, 110, 120) that
// the cell (i, j, k) lies behind - as a face cell, then as an edge cell, then
// as a corner cell - and maps the cell through it. found is 1 when the mapped
// cell is an interior cell of the source region, whose linear index is then
// step.srcCell. step.srcRegion is the region the step led to, or `region`
// itself when no patch matched (i, j, k are then unchanged; otherwise they
// hold the mapped indices). step.rotate and step.angle are written whenever a
// patch is crossed, found or not (rotate 1 and the patch angle for type 120,
// else 0 and 0.0), so that the caller can compose the rotations of a path of
// several crossings.
void locateSourceCell(const Global& g, int region, int lev, int& i, int& j, int& k, int& found, SourceCell& step);

// Maps the cell (i, j, k) of reg through patch p into the index space of the
// source region srcReg (source patch sp) at level lev: overwrites i, j, k,
// returns the source linear cell index in srcCell and sets found to 1 when the
// mapped cell lies among the interior cells of the source region.
void mapCellThroughPatch(const Region& reg, const Region& srcReg, const Patch& p, const Patch& sp, int lev, int& i,
                         int& j, int& k, int& srcCell, int& found);

}  // namespace vorn
