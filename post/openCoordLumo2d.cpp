#include "Post.h"

namespace vorn {

// One zone for each existing region of the entry's range.
void openCoordLumo2d(Global& g, const PlotControl& control, int e, int viscFlag) {
  const CoordLineEntry& entry = control.coordLines[static_cast<std::size_t>(e - 1)];
  createLineFile(g, lineFileName(g, "_coord", e, ".l2d"),
                 lumoHeader(g, regionCount(g, entry), lineColumns(entry.cpcoef, viscFlag)));
}

}  // namespace vorn
