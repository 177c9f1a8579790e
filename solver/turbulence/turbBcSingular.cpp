#include "BoundaryUtil.h"
#include "Routines.h"
#include "Turbulence.h"

namespace vorn {

// Singular line (a face collapsed to a line): the dummy cells take the mean of
// the dummy cells of the same layer beyond both ends of the grid line of their
// boundary cell in the collapsed direction.
void turbBcSingular(Region& reg, Patch& p) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides st = cellStrides(reg, lev);
  const int dir = p.singularDir;
  const int n = dir == 1 ? l.icells : (dir == 2 ? l.jcells : l.kcells);
  bnd::forEachPatchDummy(reg, p, [&](const bnd::PatchDummy& c) {
    int lo[3] = {c.i, c.j, c.k};
    int hi[3] = {c.i, c.j, c.k};
    lo[dir - 1] = 1 - c.layer;
    hi[dir - 1] = n + c.layer;
    const int a = linearIndex(lo[0], lo[1], lo[2], st);
    const int b = linearIndex(hi[0], hi[1], hi[2], st);
    for (int m = 1; m <= l.nTurbEq; ++m) l.turbVar(m, c.d) = 0.5 * (l.turbVar(m, a) + l.turbVar(m, b));
    turbEddyViscosity(reg, c.d, c.d);
  });
}

}  // namespace vorn
