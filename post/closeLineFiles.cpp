/*
 * Completes the line files by reopening each unfinished one and closing it with nothing appended.
 */
#include "Post.h"

namespace vorn {

namespace {

void complete(const Global& g, const std::string& name) {
  PlotFile f;
  reopenPlotFile(g, f, name);
  closePlotFile(g, f);
}

}  // namespace

void closeLineFiles(Global& g, const PlotControl& control, int postFormat) {
  // postFormat must match the one used at creation, since it is part of the file name.
  for (int e = 1; e <= control.nLines; ++e) complete(g, lineFileName(g, "_line", e, postFormat));
  for (int e = 1; e <= control.nCoordLines; ++e) complete(g, lineFileName(g, "_coord", e, postFormat));
}

}  // namespace vorn
