/*
 * Reads the viscosity law and its constants for a range of regions; keys not found leave each
 * region's values alone.
 */
#include <algorithm>
#include <cmath>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readViscmodelSection(Global& g, InputFile& f) {
  constexpr int N = 3;
  constexpr std::string_view keys[N] = {"MODEL", "REFTEMP", "SUTHCOEF"};
  double v[N] = {};
  int found[N] = {};
  // The range starts out empty, and its end is capped at nRegions below so that regionOf gets no
  // number beyond the last region.
  int first = 1, last = 0;
  readSectionRegionValues(g, f, N, keys, v, first, last, found);

  // 0 Sutherland, 1 fixed value, 2 Antibes; other values are rejected at start-up.
  for (int r = first; r <= std::min(last, g.nRegions); ++r) {
    Region& reg = regionOf(g, r);
    if (found[0]) reg.viscModel = roundSigned(g, v[0], withPlace(keys[0], blockPlace(f)));
    if (found[1]) reg.refTemp = std::fabs(v[1]);
    if (found[2]) reg.suthCoef = std::fabs(v[2]);
  }
}

}  // namespace vorn
