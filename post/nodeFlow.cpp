/*
 * Turns the cell values around a node into one node state, with velocities averaged from the cell
 * ratios of cv 2 to 4 over cv 1.
 */
#include "Post.h"

namespace vorn {

NodeFlow nodeFlow(const Level& l, const NodeCells& cells, bool viscous) {
  NodeFlow f;
  f.rho = nodeValue(cells, 1, l.cv);
  f.u = nodeRatio(cells, 2, l.cv, 1, l.cv);
  f.v = nodeRatio(cells, 3, l.cv, 1, l.cv);
  f.w = nodeRatio(cells, 4, l.cv, 1, l.cv);
  f.t = nodeValue(cells, 4, l.dv);
  f.p = nodeValue(cells, 5, l.dv);
  f.c = nodeValue(cells, 6, l.dv);
  // Only Navier-Stokes regions have tv allocated, so it must not be read for others.
  if (viscous) f.mu = nodeValue(cells, l.tvViscIndex, l.tv);
  return f;
}

}  // namespace vorn
