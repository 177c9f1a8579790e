#include <algorithm>

#include "Post.h"

namespace vorn {

// One block per patch of every SURFACE entry whose region range holds r.
int surfaceBlockCount(const Global& g, const PlotControl& control, int r) {
  const int nPatches = regionOf(g, r).nPatches;
  int count = 0;
  for (int e = 1; e <= control.nSurfaces; ++e) {
    const SurfaceEntry& s = control.surfaces[static_cast<std::size_t>(e - 1)];
    if (r < s.regionBeg || r > s.regionEnd) continue;
    const int last = std::min(s.patchEnd, nPatches);
    if (s.patchBeg <= last) count += last - s.patchBeg + 1;
  }
  return count;
}

}  // namespace vorn
