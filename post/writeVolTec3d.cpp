/*
 * Writes one region's volume zone into the shared plot file, header before node lines.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

void writeVolTec3d(Global& g, const PlotControl&, int r, int lev, int viscFlag, int postType) {
  PlotFile& f = volumePlotFile();
  Region& reg = regionOf(g, r);
  const Level& l = levelOf(reg, lev);
  // Node counts are cells plus one per direction: 8 cells give I=9.
  writePlotText(g, f,
                fortranFormat("('ZONE T=\"',A,'\", I=',I6,', J=',I6,', K=',I6,', F=POINT')",
                              {integerField(r, 5, 5), l.icells + 1, l.jcells + 1, l.kcells + 1}));
  writeVolumeNodes(g, f, reg, lev, viscFlag, postType);
}

}  // namespace vorn
