#include "Format.h"
#include "Post.h"

namespace vorn {

// One patch block. In a file with volume zones the block belongs to the
// region's volume zone and carries only the skin friction and y+ that the
// entry selects, over the patch's node box counted from 0. In a file without
// volume zones the region's first block is preceded by the region header,
// and every block carries the whole surface data line over the in-face
// extents counted from 0.
void writeSurfLumo3d(Global& g, const PlotControl& control, int r, int lev, int viscFlag, int e, int p, int postType) {
  PlotFile& f = volumePlotFile();
  const Region& reg = regionOf(g, r);
  const Patch& patch = patchOf(levelOf(reg, lev), p);
  const SurfaceEntry& entry = control.surfaces[static_cast<std::size_t>(e - 1)];
  const Box box = patchNodeRange(reg, patch, lev);

  std::string text;
  PlotColumns columns;
  std::vector<FmtValue> boxLine;
  if (control.nVolumes > 0) {
    if (postType == POST_TYPE_GRID_SOLUTION) {
      if (entry.cfrict == 1) columns.push_back(COL_CFRICT);
      if (entry.yplus == 1) columns.push_back(COL_YPLUS);
    }
    boxLine = {box.ibeg - 1, box.iend - 1, box.jbeg - 1, box.jend - 1, box.kbeg - 1, box.kend - 1};
  } else {
    if (f.headedRegion != r) {
      text += fortranFormat("('0 0 0',/,'0 0 0 0 0',/,A,/,'Region ',A)",
                            {integerField(surfaceBlockCount(g, control, r), 3, 0), integerField(r, 5, 5)});
      f.headedRegion = r;
    }
    columns = surfaceColumns(postType, viscFlag, entry);
    const FaceExtent ext = faceExtent(box);
    boxLine = {ext.beg1 - 1, ext.end1 - 1, ext.beg2 - 1, ext.end2 - 1, 0, 0};
  }
  text += fortranFormat("(I2)", {static_cast<int>(columns.size())});
  for (const PlotColumn c : columns) {
    text += columnName(c, POST_FORMAT_LUMO);
    text += '\n';
  }
  const std::string region = integerField(r, 5, 5), patchNo = integerField(p, 3, 3);
  boxLine.insert(boxLine.end(), {region, patchNo});
  text += fortranFormat("(6I6,/,'0 0 0',/,'Region ',A,' patch ',A)", boxLine);
  writePlotText(g, f, text);
  if (!columns.empty()) writeSurfaceNodes(g, f, reg, lev, patch, viscFlag, postType, entry, columns);
}

}  // namespace vorn
