// Constant extrapolation into the dummy layers behind the patches of a level:
// every layer behind a patch repeats the patch's boundary cell.
#include "DummyFill.h"

namespace vorn {

namespace {

// copy(dst, src) moves the value(s) of one cell.
template <typename Copy>
void fillFaces(Region& reg, int lev, bool skipConnections, Copy copy) {
  Level& l = levelOf(reg, lev);
  const int nd = reg.dumcells;
  if (nd <= 0) return;
  const Strides s = cellStrides(reg, lev);
  for (const Patch& p : l.patch) {
    if (skipConnections && isConnection(p.bcType)) continue;
    const Box b = patchCellRange(reg, p, lev);
    if (b.empty()) continue;
    const Step st = faceStep(p);
    const int out = st.di + st.dj * s.di + st.dk * s.dij;  // linear step into the region
    // Behind a j- or k-face a row of boundary cells and its dummy row are
    // each consecutive in storage: one move per row.
    const bool rows = st.di == 0;
    for (int layer = 1; layer <= nd; ++layer)
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j) {
          int src = linearIndex(b.ibeg, j, k, s);
          if (rows) {
            copy.row(src - layer * out, src, b.iend - b.ibeg + 1);
            continue;
          }
          for (int i = b.ibeg; i <= b.iend; ++i, ++src) copy(src - layer * out, src);
        }
  }
}

}  // namespace

void fillDummyFaces(Region& reg, int lev, RealArray& a) {
  fillFaces(reg, lev, false, dummyfill::CopyComponents(a));
}

void fillDummyFacesBc(Region& reg, int lev, RealArray& a) {
  fillFaces(reg, lev, true, dummyfill::CopyComponents(a));
}

void fillDummyFacesBcScalar(Region& reg, int lev, RealArray& a) {
  fillFaces(reg, lev, true, dummyfill::CopyScalar{a});
}

}  // namespace vorn
