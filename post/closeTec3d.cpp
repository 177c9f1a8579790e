/*
 * Completes the run's 3-D plot file, reached through volumePlotFile as in closeLumo3d.
 */
#include "Post.h"

namespace vorn {

void closeTec3d(Global& g) { closePlotFile(g, volumePlotFile()); }

}  // namespace vorn
