#include "Boundary.h"
#include "BoundaryUtil.h"
#include "DummyEdges.h"

namespace vorn {

// Every dummy cell of the 12 block edges and 8 corners becomes the mean of
// its two neighbours one layer closer to the block in each of its dummy
// directions. The means read conservative variables only; the dependent
// variables of all edge and corner cells follow in one pass per box.
void averageEdgeCells(Region& reg, int onStart, EdgeDeps deps) {
  RealArray& cv = levelOf(reg, reg.curLevel).cv;
  edges::forEachEdgeMean(reg, [&](int dest, int a, int b) { averageTwoCells(dest, a, b, cv); });
  if (deps == EdgeDeps::Refresh) bnd::edgeCornerDependentVariables(reg, onStart);
}

}  // namespace vorn
