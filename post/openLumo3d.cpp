#include "Post.h"

namespace vorn {

// The zone count: every region (zoneMode 3), or the regions the control file
// selects; in a file without volume zones only the regions that get a patch
// block, since only they get a zone.
void openLumo3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag) {
  PlotFile& f = volumePlotFile();
  openPlotFile(g, f, plotFileName(g, "", ".l3d"));
  f.namedCloseError = false;

  int nZones = control.nZones;
  if (zoneMode >= 3) {
    nZones = g.nRegions;
  } else if (control.defined == 1 && control.nVolumes == 0) {
    nZones = 0;
    for (int r = 1; r <= g.nRegions; ++r)
      if (surfaceBlockCount(g, control, r) > 0) ++nZones;
  }
  writePlotText(g, f, lumoHeader(g, nZones, volumeColumns(postType, viscFlag)));
}

}  // namespace vorn
