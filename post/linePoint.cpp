#include "Post.h"

namespace vorn {

PlotValues linePoint(const Global& g, const std::array<double, 3>& x, const NodeFlow& flow) {
  PlotValues v{};
  v[COL_X] = x[0];
  v[COL_Y] = x[1];
  v[COL_Z] = x[2];
  setFlowColumns(v, flow);
  // Minus the pressure coefficient, written so that the reference pressure gives +0.
  v[COL_MINUS_CP] = 2.0 * (g.press - flow.p) / (g.dens * g.absVel * g.absVel);
  return v;
}

}  // namespace vorn
