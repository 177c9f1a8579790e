/*
 * Builds the column list of a line file from the volume columns.
 */
#include "Post.h"

namespace vorn {

PlotColumns lineColumns(int cpcoef, int viscFlag) {
  // Viscosity is switched off here so that minus cp can come before it.
  PlotColumns columns = volumeColumns(POST_TYPE_GRID_SOLUTION, 0);
  if (cpcoef == 1) columns.push_back(COL_MINUS_CP);
  if (viscFlag == 1) columns.push_back(COL_VISCOSITY);
  return columns;
}

}  // namespace vorn
