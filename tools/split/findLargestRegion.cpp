/*
 * Scans level 1 of each region for the highest cell count.
 */
#include "SplitTools.h"

namespace vorn {

int findLargestRegion(const Global& g) {
  int largest = 1;
  long long most = -1;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Level& l = levelOf(regionOf(g, r), 1);
    const long long cells = static_cast<long long>(l.icells) * l.jcells * l.kcells;
    // Strictly greater, so equal counts keep the lowest region number.
    if (cells > most) {
      most = cells;
      largest = r;
    }
  }
  return largest;
}

}  // namespace vorn
