/*
 * Hands every caller the same PlotFile, constructed on the first call.
 */
#include "Post.h"

namespace vorn {

PlotFile& volumePlotFile() {
  static PlotFile file;
  return file;
}

}  // namespace vorn
