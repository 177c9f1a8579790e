// Placeholders for routines built elsewhere that vnpost calls; each stops the
// run naming itself until the real routine replaces it.
#include "ModError.h"
#include "Post.h"
#include "Routines.h"

namespace vorn {

void readControlFile(Global& g, const std::string&, PlotControl&) {
  errorStop(g, ERR_OPTION_UNKNOWN, "readControlFile");
}

}  // namespace vorn
