#include <cmath>
#include <cstdio>

#include "Format.h"
#include "GridMotion.h"
#include "Routines.h"

namespace vorn {

void moveGridGlobal(Global& g) {
  int moves = 0;
  prepareGridMotion(g, moves);
  if (moves == 1) {
    interpolateMovingGrids(g);
    double change = 0.0;
    for (int n = 1; n <= g.gridMotionNiter; ++n) moveGridGlobalIter(g, change);
    if (g.verbLevel != VERBOSITY_QUIET && g.myProc == 0) {
      std::fputs(fortranFormat("(' Global grid motion: ',I6,1PE13.4)", {g.gridMotionNiter, std::sqrt(change)}).c_str(),
                 stdout);
    }
  }

  // Second pass: the smoothed displacements stay on every face but those of
  // symmetry patches, which return to the surface spanned by their edges; the
  // interior follows the faces again.
  for (Region& reg : g.regions) {
    if (!isMovingRegion(g, reg)) continue;
    Level& l1 = levelOf(reg, 1);
    double* x = l1.xyz.data();
    const double* x0 = l1.xyzOld.data();
    for (std::size_t m = 0; m < l1.xyz.size(); ++m) x[m] -= x0[m];
    l1.faceDeformed.fill(1);
    l1.edgeDeformed.fill(1);
    for (int p = 1; p <= reg.nPatches; ++p)
      if (patchType(patchOf(l1, p).bcType).reinterpolatedByMotion) l1.faceDeformed[patchOf(l1, p).face - 1] = 0;
    interpolFaceDeformation(reg, l1.faceDeformed, l1.edgeDeformed, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld,
                            l1.xyz);
    interpolVolumeDeformation(g, reg, l1.arcLenI, l1.arcLenJ, l1.arcLenK, l1.xyzOld, l1.xyz);
    refreshRegionNodes(g, reg);
  }
  exchangeDummyNodes(g);
  updateMovedGeometry(g);
}

}  // namespace vorn
