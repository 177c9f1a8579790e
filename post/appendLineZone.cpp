/*
 * Builds a whole zone in memory and appends it to the entry's unfinished file, which must already
 * have been created.
 */
#include "Post.h"

namespace vorn {

void appendLineZone(const Global& g, std::string_view kind, int e, int postFormat, const std::string& zoneHeader,
                    const std::vector<PlotValues>& points, const PlotColumns& columns) {
  PlotFile f;
  reopenPlotFile(g, f, lineFileName(g, kind, e, postFormat));
  std::string text = zoneHeader;
  // A value that is not finite stops the program before any text of this zone is handed to the
  // file.
  for (const PlotValues& p : points)
    if (const PlotColumn bad = appendDataLine(text, p, columns); bad != N_PLOT_COLUMNS)
      plotValueOutOfRange(g, f.name, bad);
  writePlotText(g, f, text);
  // The file keeps its temporary name, so the call for the next region can reopen it.
  closePlotFile(g, f, PlotFileState::Unfinished);
}

}  // namespace vorn
