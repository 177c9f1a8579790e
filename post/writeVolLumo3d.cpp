/*
 * Writes one region's volume zone into the shared plot file, header before node lines.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

void writeVolLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int postType) {
  PlotFile& f = volumePlotFile();
  Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, lev);
  // Node counts are cells plus one: 8 by 4 by 2 cells give 9, 5, 3. The surface block count is
  // announced here, ahead of the blocks.
  writePlotText(g, f,
                fortranFormat("(3I6,/,'0 0 0 0 0',/,A,/,'Region ',A)",
                              {l.icells + 1, l.jcells + 1, l.kcells + 1,
                               integerField(surfaceBlockCount(g, control, r), 3, 0), integerField(r, 5, 5)}));
  writeVolumeNodes(g, f, reg, lev, viscFlag, postType);
}

}  // namespace vorn
