#include "DummyCells.h"
#include "IndexHelpers.h"
#include "TurbModel.h"

namespace vorn {

// The working variable is mirrored with its sign reversed, so that it is zero
// on the wall; the effective transport coefficients of the dummy cells are the
// laminar ones of the next cell inward.
void turbBcNoslipWall(Region& reg, Patch& patch) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box box = patchCellRange(reg, patch, lev);
  const Strides s = cellStrides(reg, lev);
  const Step st = faceStep(patch);
  const int step = st.di + st.dj * s.di + st.dk * s.dij;
  const int vi = l.tvViscIndex;
  const int ci = l.tvCondIndex;
  for (int layer = 1; layer <= reg.dumcells; ++layer)
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, s);
          const int d = b - layer * step;
          const int mirror = b + mirrorDepth(l, patch.face, layer) * step;
          l.turbVar(1, d) = -l.turbVar(1, mirror);
          l.tv(vi, d) = l.tv(1, d + step);
          l.tv(ci, d) = l.tv(2, d + step);
        }
}

}  // namespace vorn
