/*
 * Completes the run's 3-D plot file; if none is open, nothing happens.
 */
#include "Post.h"

namespace vorn {

void closeLumo3d(Global& g) { closePlotFile(g, volumePlotFile()); }

}  // namespace vorn
