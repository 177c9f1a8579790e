#include <algorithm>
#include <array>

#include "BoundaryUtil.h"
#include "DummyEdges.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Extends a wall-type patch (types 60, 70, 90, 100) across the block edges it
// reaches: the strip cells X, dummy cells of the neighbouring faces in the
// patch's boundary-cell layer, are treated as cells of the patch, and the
// edge dummy cells T = X - l step behind them are filled layer by layer by
// the patch's turbulence condition.
void turbBcPatchEdges(Region& reg, Patch& p, int bcType) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  std::array<Box, 4> strips;
  const int nStrips = edges::patchEdgeStrips(reg, p, lev, strips);
  if (nStrips == 0) return;
  RealArray& q = l.turbVar;
  RealArray& tv = l.tv;
  const int ne = l.nTurbEq;
  const int vi = l.tvViscIndex, ci = l.tvCondIndex;
  const Strides st = cellStrides(reg, lev);
  const int step = bnd::linearStep(faceStep(p), st);

  // No-slip rule: the variables mirrored with their sign reversed; the
  // effective transport coefficients continue the laminar ones of the strip
  // cell in layer 1 and repeat the layer before beyond it.
  auto noslip = [&](int t, int x, int layer) {
    const int mirror = x + bnd::mirrorDepth(l, p.face, layer) * step;
    for (int m = 1; m <= ne; ++m) q(m, t) = -q(m, mirror);
    if (layer == 1) {
      tv(vi, t) = 2.0 * tv(1, x) - tv(vi, x);
      tv(ci, t) = 2.0 * tv(2, x) - tv(ci, x);
    } else {
      tv(vi, t) = tv(vi, t + step);
      tv(ci, t) = tv(ci, t + step);
    }
  };

  for (int n = 0; n < nStrips; ++n) {
    const Box& box = strips[static_cast<std::size_t>(n)];
    for (int layer = 1; layer <= reg.dumcells; ++layer)
      for (int k = box.kbeg; k <= box.kend; ++k)
        for (int j = box.jbeg; j <= box.jend; ++j)
          for (int i = box.ibeg; i <= box.iend; ++i) {
            const int x = linearIndex(i, j, k, st);
            const int t = x - layer * step;
            switch (bcType) {
              case BC_SLIPW:
                for (int m = 1; m <= ne; ++m) q(m, t) = std::max(0.0, 2.0 * q(m, t + step) - q(m, t + 2 * step));
                turbEddyViscosity(reg, t, t);
                break;
              case BC_NOSLIP:
                noslip(t, x, layer);
                break;
              case BC_INJECT: {
                // The wall temperature of the patch face nearest to X decides:
                // a positive one leaves T as it is.
                int a, b;
                inFaceIndices(p.face, i, j, k, a, b);
                const int col =
                    bnd::valueColumn(p, std::clamp(a, p.beg1, p.end1), std::clamp(b, p.beg2, p.end2));
                if (p.bcValues(2, col) <= 0.0) noslip(t, x, layer);
                break;
              }
              case BC_SYMMETRY:
                for (int m = 1; m <= ne; ++m) q(m, t) = q(m, x + bnd::mirrorDepth(l, p.face, layer) * step);
                turbEddyViscosity(reg, t, t);
                break;
              default:
                break;
            }
          }
  }
}

}  // namespace vorn
