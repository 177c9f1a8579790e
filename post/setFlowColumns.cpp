/*
 * Copies a node state into its plot columns and derives the Mach number; the other columns, such
 * as the coordinates, are left as they were.
 */
#include "Post.h"

namespace vorn {

void setFlowColumns(PlotValues& values, const NodeFlow& flow) {
  values[COL_DENSITY] = flow.rho;
  values[COL_U] = flow.u;
  values[COL_V] = flow.v;
  values[COL_W] = flow.w;
  values[COL_PRESSURE] = flow.p;
  values[COL_TEMPERATURE] = flow.t;
  values[COL_MACH] = machNumber(flow);
  values[COL_VISCOSITY] = flow.mu;
}

}  // namespace vorn
