/*
 * Starts the Tecplot file of coordinate line entry e, counted from 1; the zone count passed on
 * does not reach this header.
 */
#include "Post.h"

namespace vorn {

void openCoordTec2d(Global& g, const PlotControl& control, int e, int viscFlag) {
  const CoordLineEntry& entry = control.coordLines[static_cast<std::size_t>(e - 1)];
  createLineFile(g, "_coord", e, entry.cpcoef, regionCount(g, entry), viscFlag, POST_FORMAT_TECPLOT);
}

}  // namespace vorn
