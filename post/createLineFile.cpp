#include "Post.h"

namespace vorn {

void createLineFile(const Global& g, const std::string& name, const std::string& header) {
  PlotFile f;
  openPlotFile(g, f, name);
  writePlotText(g, f, header);
  closePlotFile(g, f, PlotFileState::Unfinished);
}

}  // namespace vorn
