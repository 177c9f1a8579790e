/*
 * Opens the shared volume file and writes its Tecplot header, which needs neither the control data
 * nor the zone mode.
 */
#include "Post.h"

namespace vorn {

void openTec3d(Global& g, const PlotControl&, int, int postType, int viscFlag) {
  PlotFile& f = volumePlotFile();
  openPlotFile(g, f, plotFileName(g, "", ".tec"));
  // Set after openPlotFile, which resets the whole PlotFile.
  f.namedCloseError = false;
  writePlotText(g, f, tecplotHeader(g, volumeColumns(postType, viscFlag)));
}

}  // namespace vorn
