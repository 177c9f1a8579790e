#include "ModError.h"
#include "Post.h"

namespace vorn {

void openPlotFile(const Global& g, PlotFile& f, const std::string& name) {
  if (f.fp) std::fclose(f.fp);
  f.name = name;
  f.buf.clear();
  f.fp = std::fopen(name.c_str(), "w");
  if (!f.fp) errorStop(g, ERR_CANNOT_OPEN_FILE, name);
}

}  // namespace vorn
