/*
 * Performs one grid motion step; updateMovedGeometry is called even when no region moves.
 */
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

void moveGrid(Global& g) {
  int moves = 0;
  prepareGridMotion(g, moves);
  if (moves == 1) interpolateMovingGrids(g);
  updateMovedGeometry(g);
}

}  // namespace vorn
