#include "Post.h"

namespace vorn {

// Every node along direct, at index1 and index2 in the two other directions
// in cyclic order: (j, k) for lines along i, (k, i) along j, (i, j) along k.
std::vector<PlotValues> gridLinePoints(const Global& g, const Region& reg, int lev, const LineEntry& entry,
                                       int viscFlag) {
  const Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const bool viscous = viscFlag == 1 && reg.flowModel == FLOW_NAVIER_STOKES;
  const int d = entry.direct - 1;
  const int nodes[3] = {l.icells + 1, l.jcells + 1, l.kcells + 1};

  std::vector<PlotValues> points;
  int ijk[3];
  ijk[(d + 1) % 3] = entry.index1;
  ijk[(d + 2) % 3] = entry.index2;
  for (int m = 1; m <= nodes[d]; ++m) {
    ijk[d] = m;
    const double* x = l.xyz.at(linearIndex(ijk[0], ijk[1], ijk[2], ns));
    points.push_back(linePoint(g, {x[0], x[1], x[2]}, nodeFlow(l, nodeCells(ijk[0], ijk[1], ijk[2], cs), viscous)));
  }
  return points;
}

}  // namespace vorn
