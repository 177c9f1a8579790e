#include <gtest/gtest.h>

#include "CaseBuilder.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn::test {
namespace {

// Behind every face, dummy layer l holds minus the value of the l-th cell
// inward, and the effective coefficients are the laminar ones of the next
// cell inward; cells behind the face outside the patch keep their values.
TEST(TurbBcNoslipWall, MirrorsBehindEachFace) {
  for (int face = 1; face <= 6; ++face) {
    SCOPED_TRACE(face);
    Region reg = turbulentRegion(3, 4, 5);
    const Region before = reg;
    Level& l = reg.level[0];
    Patch p = facePatch(l, face, BC_NOSLIP);
    p.beg1 = 2;  // the first row of faces stays outside the patch
    turbBcNoslipWall(reg, p);

    const Strides s = cellStrides(reg, 1);
    const Step st = faceStep(p);
    const int step = st.di + st.dj * s.di + st.dk * s.dij;
    const Box box = patchCellRange(reg, p, 1);
    const Box all = cellRangeWithDummies(reg, 1);
    int changed = 0;
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const int c = linearIndex(i, j, k, s);
          const Level& b = before.level[0];
          // The boundary cell B whose dummy column holds c, if any.
          int layer = 0;
          for (int n = 1; n <= 2; ++n) {
            const int bi = i + n * st.di, bj = j + n * st.dj, bk = k + n * st.dk;
            if (bi >= box.ibeg && bi <= box.iend && bj >= box.jbeg && bj <= box.jend && bk >= box.kbeg &&
                bk <= box.kend)
              layer = n;
          }
          if (layer == 0) {
            EXPECT_EQ(l.turbVar(1, c), b.turbVar(1, c));
            EXPECT_EQ(l.tv(3, c), b.tv(3, c));
            EXPECT_EQ(l.tv(4, c), b.tv(4, c));
            continue;
          }
          ++changed;
          const int boundary = c + layer * step;
          EXPECT_EQ(l.turbVar(1, c), -b.turbVar(1, boundary + (layer - 1) * step));
          EXPECT_EQ(l.tv(3, c), b.tv(1, c + step));
          EXPECT_EQ(l.tv(4, c), b.tv(2, c + step));
          EXPECT_EQ(l.tv(1, c), b.tv(1, c));
        }
    EXPECT_EQ(changed, 2 * static_cast<int>(box.count()));
  }
}

}  // namespace
}  // namespace vorn::test
