#include "Post.h"

namespace vorn {

void openCoordTec2d(Global& g, const PlotControl& control, int e, int viscFlag) {
  const CoordLineEntry& entry = control.coordLines[static_cast<std::size_t>(e - 1)];
  createLineFile(g, lineFileName(g, "_coord", e, ".tec"), tecplotHeader(g, lineColumns(entry.cpcoef, viscFlag)));
}

}  // namespace vorn
