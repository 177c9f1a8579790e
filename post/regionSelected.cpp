/*
 * Tells whether a VOLUME or SURFACE entry holds region r; line entries do not count, so a region
 * named only by them adds no zone to nZones.
 */
#include <algorithm>

#include "Post.h"

namespace vorn {

bool regionSelected(const PlotControl& control, int r) {
  auto holds = [r](const auto& entry) { return holdsRegion(entry, r); };
  return std::any_of(control.volumes.begin(), control.volumes.end(), holds) ||
         std::any_of(control.surfaces.begin(), control.surfaces.end(), holds);
}

}  // namespace vorn
