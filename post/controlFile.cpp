// vnpost's control file is not built yet: a run with one stops with a message
// that says so.
#include "ModError.h"
#include "Post.h"

namespace vorn {

void readControlFile(Global& g, const std::string&, PlotControl&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "control files of vnpost (plots selected by a control file)");
}

}  // namespace vorn
