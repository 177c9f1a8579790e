#include "Post.h"

namespace vorn {

void openTec3d(Global& g, const PlotControl&, int, int postType, int viscFlag) {
  PlotFile& f = volumePlotFile();
  openPlotFile(g, f, plotFileName(g, ".tec"));

  std::string text = "TITLE=\"" + plotTitle(g) + "\"\n";
  text += "VARIABLES=\"x\", \"y\", \"z\"";
  if (postType == POST_TYPE_GRID_SOLUTION) {
    text +=
        ", \"density [kg/m^3]\", \"u [m/s]\", \"v [m/s]\", \"w [m/s]\", \"pressure [Pa]\", \"temperature [K]\", "
        "\"Mach number\"";
    if (viscFlag == 1) text += ", \"viscosity [kg/ms]\"";
  }
  text += '\n';
  writePlotText(g, f, text);
}

}  // namespace vorn
