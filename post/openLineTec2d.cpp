/*
 * Starts the Tecplot file of grid line entry e, which counts from 1 while the vector counts from
 * 0.
 */
#include "Post.h"

namespace vorn {

void openLineTec2d(Global& g, const PlotControl& control, int e, int viscFlag) {
  const LineEntry& entry = control.lines[static_cast<std::size_t>(e - 1)];
  createLineFile(g, "_line", e, entry.cpcoef, regionCount(g, entry), viscFlag, POST_FORMAT_TECPLOT);
}

}  // namespace vorn
