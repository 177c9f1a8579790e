/*
 * Writes one data line for each node of a surface patch. Coordinates are always set; for a
 * grid-and-solution plot the flow values follow, and on viscous regions the wall values if the
 * entry selects either of them. One PlotValues array is reused for all nodes, and the column list
 * alone decides which of its values reach the line.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "Post.h"

namespace vorn {

namespace {

using Vec = std::array<double, 3>;

// The four cells of the first cell layer that touch surface node (i, j, k)
// of a patch on the given face.
FaceNodeCells firstLayerCells(int face, int i, int j, int k, const Strides& cs) {
  auto cell = [&cs](int a, int b, int c) { return linearIndex(a, b, c, cs); };
  if (face <= 2) {
    // On face 1 the first cell layer shares the node's index; on face 2 it lies one lower. With 8
    // cells the nodes run 1 to 9, so node 9 takes cell 8.
    const int ic = face == 1 ? i : i - 1;
    return {cell(ic, j, k), cell(ic, j, k - 1), cell(ic, j - 1, k - 1), cell(ic, j - 1, k)};
  }
  if (face <= 4) {
    const int jc = face == 3 ? j : j - 1;
    return {cell(i, jc, k), cell(i, jc, k - 1), cell(i - 1, jc, k - 1), cell(i - 1, jc, k)};
  }
  const int kc = face == 5 ? k : k - 1;
  return {cell(i, j, kc), cell(i - 1, j, kc), cell(i - 1, j - 1, kc), cell(i, j - 1, kc)};
}

struct WallValues {
  double cfrict = 0.0, yplus = 0.0;
};

// Skin friction and y+ at a surface node from the tangential velocity
// difference between the node and its first cell layer, over half the
// distance to the next node inward; densVel2 is the reference dens absVel^2.
WallValues wallValues(const Level& l, const Patch& patch, int i, int j, int k, const Strides& ns, const Strides& cs,
                      const NodeCells& cells, const NodeFlow& q, double densVel2) {
  const FaceNodeCells layer = firstLayerCells(patch.face, i, j, k, cs);
  // Momentum (variables 2 to 4) over density (variable 1) gives the layer's velocity, less that of
  // the node itself.
  const Vec dV = {nodeRatio(layer, 2, l.cv, 1, l.cv) - q.u, nodeRatio(layer, 3, l.cv, 1, l.cv) - q.v,
                  nodeRatio(layer, 4, l.cv, 1, l.cv) - q.w};
  const Step in = faceStep(patch);
  const double* x0 = l.xyz.at(linearIndex(i, j, k, ns));
  const double* x1 = l.xyz.at(linearIndex(i + in.di, j + in.dj, k + in.dk, ns));
  const Vec dr = {x1[0] - x0[0], x1[1] - x0[1], x1[2] - x0[2]};
  // The floor keeps the divisions below finite where two nodes coincide; the normal n is then
  // zero.
  const double d = std::max(std::sqrt(dr[0] * dr[0] + dr[1] * dr[1] + dr[2] * dr[2]), 1.0e-20);
  const Vec n = {dr[0] / d, dr[1] / d, dr[2] / d};
  const double dVn = dV[0] * n[0] + dV[1] * n[1] + dV[2] * n[2];
  // Only the part along the wall causes shear, so the normal part is taken out.
  const Vec dVt = {dV[0] - dVn * n[0], dV[1] - dVn * n[1], dV[2] - dVn * n[2]};
  const double muLam = nodeValue(cells, 1, l.tv);
  const double tau = muLam * std::sqrt(dVt[0] * dVt[0] + dVt[1] * dVt[1] + dVt[2] * dVt[2]) / (0.5 * d);
  // With muLam 2e-5, a tangential difference of 10 and d = 1e-4, tau is 2e-5 * 10 / 5e-5 = 4. At
  // density 1, y+ is then 1e-4 * 2 / 2e-5 = 10, taken over the whole d.
  return {2.0 * tau / densVel2, d * std::sqrt(tau / q.rho) * q.rho / muLam};
}

}  // namespace

void writeSurfaceNodes(const Global& g, PlotFile& f, const Region& reg, int lev, const Patch& patch, int viscFlag,
                       int postType, const SurfaceEntry& entry, const PlotColumns& columns) {
  const Level& l = levelOf(reg, lev);
  const Box box = patchNodeRange(reg, patch, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const bool flow = postType == POST_TYPE_GRID_SOLUTION;
  const bool viscous = flow && viscFlag == 1 && reg.flowModel == FLOW_NAVIER_STOKES;
  const bool wall = viscous && (entry.cfrict == 1 || entry.yplus == 1);
  const double densVel2 = g.dens * g.absVel * g.absVel;

  // Starts at zero, so a wall column selected on a region without viscous flow prints 0.
  PlotValues v{};
  std::string line;
  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int j = box.jbeg; j <= box.jend; ++j)
      for (int i = box.ibeg; i <= box.iend; ++i) {
        const double* x = l.xyz.at(linearIndex(i, j, k, ns));
        v[COL_X] = x[0];
        v[COL_Y] = x[1];
        v[COL_Z] = x[2];
        if (flow) {
          const NodeCells cells = nodeCells(i, j, k, cs);
          const NodeFlow q = nodeFlow(l, cells, viscous);
          setFlowColumns(v, q);
          if (wall) {
            const WallValues w = wallValues(l, patch, i, j, k, ns, cs, cells, q, densVel2);
            v[COL_CFRICT] = w.cfrict;
            v[COL_YPLUS] = w.yplus;
          }
        }
        line.clear();
        // N_PLOT_COLUMNS means that no column was rejected; any other result names the offending
        // one.
        if (const PlotColumn bad = appendDataLine(line, v, columns); bad != N_PLOT_COLUMNS)
          plotValueOutOfRange(g, f.name, bad);
        writePlotText(g, f, line);
      }
}

}  // namespace vorn
