#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

namespace {

double squaredDistance(const RealArray& xyz, int a, int b) {
  double s = 0.0;
  for (int c = 1; c <= 3; ++c) {
    const double d = xyz(c, b) - xyz(c, a);
    s += d * d;
  }
  return s;
}

}  // namespace

// Records for every singular-line patch the in-face direction along which it
// is shorter, the one in which the face has collapsed (1 = i, 2 = j, 3 = k).
void singularPatchDirection(Region& reg, int nLevels) {
  for (int lev = 1; lev <= nLevels; ++lev) {
    Level& l = levelOf(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    for (int p = 1; p <= reg.nPatches; ++p) {
      Patch& patch = patchOf(l, p);
      if (!patchType(patch.bcType).collapsed) continue;
      patch.singularDir = 1;

      const Box b = patchNodeRange(reg, patch, lev);
      const int p0 = linearIndex(b.ibeg, b.jbeg, b.kbeg, s);
      const double ei = squaredDistance(l.xyz, p0, linearIndex(b.iend, b.jbeg, b.kbeg, s));
      const double ej = squaredDistance(l.xyz, p0, linearIndex(b.ibeg, b.jend, b.kbeg, s));
      const double ek = squaredDistance(l.xyz, p0, linearIndex(b.ibeg, b.jbeg, b.kend, s));
      switch (patch.face) {
        case 1:
        case 2: patch.singularDir = ek > ej ? 2 : 3; break;
        case 3:
        case 4: patch.singularDir = ek > ei ? 1 : 3; break;
        default: patch.singularDir = ej > ei ? 1 : 2; break;
      }
    }
  }
}

}  // namespace vorn
