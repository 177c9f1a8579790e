/*
 * Writes one data line for each node of a region's volume, with i running fastest, then j, then k.
 * Values pass through one reused array: coordinates, then flow values with tiny ones cut to zero,
 * then the columns that volumeColumns selects.
 */
#include <cmath>

#include "Post.h"

namespace vorn {

namespace {

// Flow values of magnitude below the single-precision 1e-25 are written as 0.
constexpr double TINY_VALUE = static_cast<double>(1.0e-25f);

// For example, -3e-26 becomes 0 while 2e-25 stays. A NaN fails the comparison and passes through
// unchanged.
double cutTiny(double v) { return std::fabs(v) < TINY_VALUE ? 0.0 : v; }

}  // namespace

void writeVolumeNodes(const Global& g, PlotFile& f, Region& reg, int lev, int viscFlag, int postType) {
  const Level& l = levelOf(reg, lev);
  const Box nodes = nodeRange(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const bool flow = postType == POST_TYPE_GRID_SOLUTION;
  const bool viscous = flow && viscFlag == 1 && reg.flowModel == FLOW_NAVIER_STOKES;
  const PlotColumns columns = volumeColumns(postType, viscFlag);

  PlotValues v{};
  std::string line;
  for (int k = nodes.kbeg; k <= nodes.kend; ++k)
    for (int j = nodes.jbeg; j <= nodes.jend; ++j)
      for (int i = nodes.ibeg; i <= nodes.iend; ++i) {
        const double* x = l.xyz.at(linearIndex(i, j, k, ns));
        v[COL_X] = x[0];
        v[COL_Y] = x[1];
        v[COL_Z] = x[2];
        if (flow) {
          // The Mach number is formed before any value is cut.
          setFlowColumns(v, nodeFlow(l, nodeCells(i, j, k, cs), viscous));
          // Covers the columns from density to viscosity by enumerator value, so their order
          // matters; coordinates are left uncut.
          for (int c = COL_DENSITY; c <= COL_VISCOSITY; ++c)
            v[static_cast<std::size_t>(c)] = cutTiny(v[static_cast<std::size_t>(c)]);
        }
        line.clear();
        if (const PlotColumn bad = appendDataLine(line, v, columns); bad != N_PLOT_COLUMNS)
          plotValueOutOfRange(g, f.name, bad);
        writePlotText(g, f, line);
      }
}

}  // namespace vorn
