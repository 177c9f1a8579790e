/*
 * Opens, fills and closes a separate plot file for one surface patch, sharing nothing with the
 * volume plot file. The file header and zone line go out first, then writeSurfaceNodes appends the
 * data lines with the same column list, so names and values stay in step.
 */
#include "Format.h"
#include "Post.h"

namespace vorn {

// The complete file of one patch: "<case>_surf<region>_<patch>_<stamp>.tec".
void writeSurfTec3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int e, int p, int postType) {
  const Region& reg = regionOf(g, r);
  const Patch& patch = patchOf(levelOf(reg, lev), p);
  const SurfaceEntry& entry = control.surfaces[static_cast<std::size_t>(e - 1)];
  const PlotColumns columns = surfaceColumns(postType, viscFlag, entry);
  const FaceExtent ext = faceExtent(patchNodeRange(reg, patch, lev));

  PlotFile f;
  openPlotFile(g, f, plotFileName(g, "_surf" + integerField(r, 3, 3) + "_" + integerField(p, 4, 4), ".tec"));
  std::string text = tecplotHeader(g, columns);
  // Both ends of an extent count: 1 to 9 gives 9 nodes.
  text +=
      fortranFormat("('ZONE T=\"Region ',A,', patch ',A,'\", I=',I6,', J=',I6,', K=1, F=POINT')",
                    {integerField(r, 4, 4), integerField(p, 3, 3), ext.end1 - ext.beg1 + 1, ext.end2 - ext.beg2 + 1});
  writePlotText(g, f, text);
  writeSurfaceNodes(g, f, reg, lev, patch, viscFlag, postType, entry, columns);
  closePlotFile(g, f);
}

}  // namespace vorn
