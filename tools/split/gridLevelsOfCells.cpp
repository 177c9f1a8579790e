/*
 * Counts levels by halving m while at least 2 cells remain; 3 gives 1.
 */
#include "SplitTools.h"

namespace vorn {

int gridLevelsOfCells(int m) {
  int levels = 1;
  while (levels < MAX_LEVELS && (m >> levels) >= 2) ++levels;
  return levels;
}

}  // namespace vorn
