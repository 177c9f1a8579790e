#include "Format.h"
#include "Post.h"

namespace vorn {

void writeVolLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType) {
  PlotFile& f = volumePlotFile();
  Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, lev);
  writePlotText(g, f,
                fortranFormat("(3I6,/,'0 0 0 0 0',/,I3,/,'Region ',I5.5)",
                              {l.icells + 1, l.jcells + 1, l.kcells + 1, surfaceBlockCount(g, control, r), r}));
  writeVolumeNodes(g, f, reg, lev, viscFlag, postType);
}

}  // namespace vorn
