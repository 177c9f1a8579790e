/*
 * Writes just the header of one line entry's file and leaves it marked Unfinished, since vnpost
 * adds the points later, region by region.
 */
#include "Post.h"

namespace vorn {

// The Tecplot form takes no zone count.
void createLineFile(const Global& g, std::string_view kind, int e, int cpcoef, int nZones, int viscFlag,
                    int postFormat) {
  const PlotColumns columns = lineColumns(cpcoef, viscFlag);
  PlotFile f;
  openPlotFile(g, f, lineFileName(g, kind, e, postFormat));
  writePlotText(g, f, postFormat == POST_FORMAT_TECPLOT ? tecplotHeader(g, columns) : lumoHeader(g, nZones, columns));
  closePlotFile(g, f, PlotFileState::Unfinished);
}

}  // namespace vorn
