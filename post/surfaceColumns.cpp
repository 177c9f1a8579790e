/*
 * Extends the volume columns by the entry's cfrict and yplus columns, which appear only in
 * solution plots with the viscous flag set.
 */
#include "Post.h"

namespace vorn {

PlotColumns surfaceColumns(int postType, int viscFlag, const SurfaceEntry& entry) {
  PlotColumns columns = volumeColumns(postType, viscFlag);
  if (postType != POST_TYPE_GRID_SOLUTION || viscFlag != 1) return columns;
  if (entry.cfrict == 1) columns.push_back(COL_CFRICT);
  if (entry.yplus == 1) columns.push_back(COL_YPLUS);
  return columns;
}

}  // namespace vorn
