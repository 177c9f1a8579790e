#include <type_traits>

#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"

namespace vorn {

// Every dummy cell of the 12 block edges and 8 corners becomes the mean of
// its two neighbours one layer closer to the block in each of its dummy
// directions. The means read the values of the set only; what follows from
// them is formed for all edge and corner cells in one pass per box.
void averageEdgeCells(Region& reg, int onStart, EdgeDeps deps, const VariableSet& set) {
  Level& l = levelOf(reg, reg.curLevel);
  RealArray& q = l.*set.values;
  const int nv = set.components(l);
  // The five flow variables with a count known to the compiler.
  auto means = [&](auto n) {
    edges::forEachEdgeMean(reg, [&](int dest, int a, int b) {
      const double* qa = q.at(a);
      const double* qb = q.at(b);
      double* out = q.at(dest);
      for (int m = 0; m < n; ++m) out[m] = 0.5 * (qa[m] + qb[m]);
    });
  };
  if (nv == 5) means(std::integral_constant<int, 5>{});
  else means(nv);
  if (deps == EdgeDeps::Refresh) bnd::edgeCornerRefresh(reg, set, onStart);
}

}  // namespace vorn
