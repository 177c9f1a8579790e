#include <cmath>
#include <cstdlib>
#include <vector>

#include "Format.h"
#include "IndexHelpers.h"
#include "Post.h"

namespace vorn {

namespace {

// Flow values of magnitude below the single-precision 1e-25 are written as 0.
constexpr double TINY_VALUE = static_cast<double>(1.0e-25f);

double cutTiny(double v) { return std::fabs(v) < TINY_VALUE ? 0.0 : v; }

}  // namespace

void writeVolumeNodes(const Global& g, PlotFile& f, Region& reg, int lev, int viscFlag, int postType) {
  static const FortranFormat dataFormat("(1P,11(1X,E13.6))");
  const Level& l = levelOf(reg, lev);
  const Box nodes = nodeRange(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const bool flow = postType == POST_TYPE_GRID_SOLUTION;
  const std::size_t nValues = !flow ? 3 : (viscFlag == 1 ? 11 : 10);
  const bool viscous = flow && viscFlag == 1 && reg.flowModel == 1;

  std::vector<FmtValue> items(nValues, FmtValue(0.0));
  std::string line;
  for (int k = nodes.kbeg; k <= nodes.kend; ++k)
    for (int j = nodes.jbeg; j <= nodes.jend; ++j)
      for (int i = nodes.ibeg; i <= nodes.iend; ++i) {
        const double* x = l.xyz.at(linearIndex(i, j, k, ns));
        items[0] = x[0];
        items[1] = x[1];
        items[2] = x[2];
        if (flow) {
          // The eight cells that share the node, in the order the averages sum them.
          const int c = linearIndex(i, j, k, cs);
          const NodeCells cells = {c,          c - 1,          c - cs.di,          c - 1 - cs.di,
                                   c - cs.dij, c - 1 - cs.dij, c - cs.di - cs.dij, c - 1 - cs.di - cs.dij};
          const double rho = nodeValue(cells, 1, l.cv);
          const double u = nodeRatio(cells, 2, l.cv, 1, l.cv);
          const double v = nodeRatio(cells, 3, l.cv, 1, l.cv);
          const double w = nodeRatio(cells, 4, l.cv, 1, l.cv);
          const double temp = nodeValue(cells, 4, l.dv);
          const double press = nodeValue(cells, 5, l.dv);
          const double c0 = nodeValue(cells, 6, l.dv);
          const double mach = std::sqrt(u * u + v * v + w * w) / c0;
          items[3] = cutTiny(rho);
          items[4] = cutTiny(u);
          items[5] = cutTiny(v);
          items[6] = cutTiny(w);
          items[7] = cutTiny(press);
          items[8] = cutTiny(temp);
          items[9] = cutTiny(mach);
          if (nValues == 11) items[10] = viscous ? cutTiny(nodeValue(cells, l.tvViscIndex, l.tv)) : 0.0;
        }
        line.clear();
        dataFormat.appendTo(line, items);
        writePlotText(g, f, line);
      }
}

}  // namespace vorn
