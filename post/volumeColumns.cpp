/*
 * Builds the column list of a volume plot: coordinates first, then flow values only for
 * POST_TYPE_GRID_SOLUTION, with viscosity last if viscFlag is 1.
 */
#include "Post.h"

namespace vorn {

PlotColumns volumeColumns(int postType, int viscFlag) {
  PlotColumns columns = {COL_X, COL_Y, COL_Z};
  if (postType != POST_TYPE_GRID_SOLUTION) return columns;
  columns.insert(columns.end(), {COL_DENSITY, COL_U, COL_V, COL_W, COL_PRESSURE, COL_TEMPERATURE, COL_MACH});
  if (viscFlag == 1) columns.push_back(COL_VISCOSITY);
  return columns;
}

}  // namespace vorn
