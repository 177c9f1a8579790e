/*
 * Computes gradients in the owned regions that have them, then fills their dummy layers.
 */
#include "Boundary.h"

namespace vorn {

void gradientsWithDummies(Global& g, const VariableSet& set, bool (*hasGradients)(const Region& reg),
                          void (*compute)(Global& g, Region& reg)) {
  auto holds = [&](const Region& reg) { return isOwned(g, reg) && hasGradients(reg); };
  for (int r = 1; r <= g.nRegions; ++r) {
    Region& reg = regionOf(g, r);
    if (!holds(reg)) continue;
    compute(g, reg);
    if (g.nProcs > 1) sendGradients(g, r, set);
  }
  // Starts only when every region's gradients are computed, since a connection copies from its
  // source region's cells.
  for (int r = 1; r <= g.nRegions; ++r)
    if (holds(regionOf(g, r))) exchangeGradients(g, r, set);
  // Receiving comes last because exchangeGradients first writes the layers behind every patch and
  // would overwrite received gradients.
  if (g.nProcs > 1) {
    for (int r = 1; r <= g.nRegions; ++r)
      if (holds(regionOf(g, r))) receiveGradients(g, r, set);
    for (int r = 1; r <= g.nRegions; ++r)
      if (holds(regionOf(g, r))) transferBuffers(g, r, 0, 1, set);
  }
}

}  // namespace vorn
