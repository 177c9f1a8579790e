#include <cmath>

#include "Post.h"

namespace vorn {

namespace {

// a q1 + (1 - a) q2 of every node quantity.
NodeFlow blend(double a, const NodeFlow& q1, const NodeFlow& q2) {
  const double b = 1.0 - a;
  return {a * q1.rho + b * q2.rho, a * q1.u + b * q2.u, a * q1.v + b * q2.v, a * q1.w + b * q2.w,
          a * q1.p + b * q2.p,     a * q1.t + b * q2.t, a * q1.c + b * q2.c, a * q1.mu + b * q2.mu};
}

}  // namespace

// On every position 1..n+1 along direct, the grid line in the third
// direction of the grid surface (surface index = index) is walked from its
// first node; the first edge whose ends bracket the plane coord = coordVal
// gives the point, interpolated linearly between its two nodes.
std::vector<PlotValues> coordLinePoints(const Global& g, const Region& reg, int lev, const CoordLineEntry& entry,
                                        int viscFlag) {
  std::vector<PlotValues> points;
  const int d = entry.direct - 1, s = entry.surface - 1, walk = 3 - d - s;
  if (d == s) return points;  // no grid line crosses the direction of the line
  const Level& l = levelOf(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const bool viscous = viscFlag == 1 && reg.flowModel == FLOW_NAVIER_STOKES;
  const int c = entry.coord - 1;
  const double val = entry.coordVal;
  const int cells[3] = {l.icells, l.jcells, l.kcells};

  int n1[3], n2[3];
  n1[s] = n2[s] = entry.index;
  for (int pos = 1; pos <= cells[d] + 1; ++pos) {
    n1[d] = n2[d] = pos;
    for (int m = 1; m <= cells[walk]; ++m) {
      n1[walk] = m;
      n2[walk] = m + 1;
      const double* x1 = l.xyz.at(linearIndex(n1[0], n1[1], n1[2], ns));
      const double* x2 = l.xyz.at(linearIndex(n2[0], n2[1], n2[2], ns));
      const double c1 = x1[c], c2 = x2[c];
      // Both ends count; a coordinate that is not a number brackets nothing.
      if (!((c1 <= val && val <= c2) || (c2 <= val && val <= c1))) continue;
      const double a = std::fabs(c2 - c1) <= 1.0e-20 ? 0.5 : std::fabs(c2 - val) / std::fabs(c2 - c1);
      std::array<double, 3> x;
      for (int k = 0; k < 3; ++k) x[static_cast<std::size_t>(k)] = a * x1[k] + (1.0 - a) * x2[k];
      x[static_cast<std::size_t>(c)] = val;
      const NodeFlow q1 = nodeFlow(l, nodeCells(n1[0], n1[1], n1[2], cs), viscous);
      const NodeFlow q2 = nodeFlow(l, nodeCells(n2[0], n2[1], n2[2], cs), viscous);
      points.push_back(linePoint(g, x, blend(a, q1, q2)));
      break;
    }
  }
  return points;
}

}  // namespace vorn
