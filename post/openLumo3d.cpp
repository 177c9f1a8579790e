#include "Format.h"
#include "Post.h"

namespace vorn {

void openLumo3d(Global& g, const PlotControl& control, int zoneMode, int postType, int viscFlag) {
  PlotFile& f = volumePlotFile();
  openPlotFile(g, f, plotFileName(g, ".l3d"));

  const int nZones = zoneMode >= 3 ? g.nRegions : control.nZones;
  const int nVars = postType == POST_TYPE_GRID_SOLUTION ? (viscFlag == 1 ? 11 : 10) : 3;
  std::string text = plotTitle(g) + "\n";
  text += fortranFormat("('1',/,'Flow Domain',/,I5,I3)", {nZones, nVars});
  text += "x [m]\ny [m]\nz [m]\n";
  if (postType == POST_TYPE_GRID_SOLUTION) {
    text += "density [kg/m^3]\nu [m/s]\nv [m/s]\nw [m/s]\npressure [Pa]\ntemperature [K]\nMach number\n";
    if (viscFlag == 1) text += "viscosity [kg/ms]\n";
  }
  writePlotText(g, f, text);
}

}  // namespace vorn
