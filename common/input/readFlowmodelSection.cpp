/*
 * Sets the flow model and grid movement of a range of regions, changing only what the section
 * gives.
 */
#include <algorithm>

#include "CaseInput.h"
#include "readInputUtil.h"

namespace vorn {

void readFlowmodelSection(Global& g, InputFile& f) {
  constexpr int N = 2;
  constexpr std::string_view keys[N] = {"MODEL", "MOVEGRID"};
  double v[N] = {};
  int found[N] = {};
  int first = 1, last = 0;
  readSectionRegionValues(g, f, N, keys, v, first, last, found);

  // With 3 regions, REGION 5 7 comes back as 5 to 4, so nothing is changed.
  for (int r = first; r <= std::min(last, g.nRegions); ++r) {
    Region& reg = regionOf(g, r);
    if (found[0]) reg.flowModel = v[0] > 0.9 ? FLOW_NAVIER_STOKES : FLOW_EULER;
    if (found[1]) reg.movingGrid = v[1] >= 0.1 ? 1 : 0;
  }
}

}  // namespace vorn
