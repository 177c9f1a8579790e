#include "Post.h"

namespace vorn {

void appendLineZone(const Global& g, const std::string& name, const std::string& zoneHeader,
                    const std::vector<PlotValues>& points, const PlotColumns& columns) {
  PlotFile f;
  reopenPlotFile(g, f, name);
  std::string text = zoneHeader;
  for (const PlotValues& p : points) appendDataLine(text, p, columns);
  writePlotText(g, f, text);
  closePlotFile(g, f, PlotFileState::Unfinished);
}

}  // namespace vorn
