#include "Post.h"

namespace vorn {

void appendLineZone(const Global& g, std::string_view kind, int e, int postFormat, const std::string& zoneHeader,
                    const std::vector<PlotValues>& points, const PlotColumns& columns) {
  PlotFile f;
  reopenPlotFile(g, f, lineFileName(g, kind, e, postFormat));
  std::string text = zoneHeader;
  for (const PlotValues& p : points) appendDataLine(text, p, columns);
  writePlotText(g, f, text);
  closePlotFile(g, f, PlotFileState::Unfinished);
}

}  // namespace vorn
