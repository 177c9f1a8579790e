#include "Boundary.h"
#include "ConnectionLoop.h"
#include "ModError.h"
#include "Routines.h"

namespace vorn {

// Gradients of the set in the dummy layers of region r: the boundary cell's
// gradients behind every patch, then the source region's behind connections
// on this processor and the mirrored ones behind symmetry planes.
void exchangeGradients(Global& g, int r, const VariableSet& set) {
  Region& reg = regionOf(g, r);
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  fillDummyFaces(reg, lev, l.*set.gradients);

  forEachConnection(g, reg, SourceOn::ThisProc, [&](Patch& p, Region& src) {
    if (p.bcType == BC_CONNECT40 || p.bcType == BC_CONNECT50) errorStop(g, ERR_BC_NOT_IMPLEMENTED);
    copyConnectionGradients(g, reg, src, p, patchOf(levelOf(src, lev), p.srcPatch), set);
  });
  for (int ip = 1; ip <= reg.nPatches; ++ip)
    if (patchType(patchOf(l, ip).bcType).mirrorPlane) bcSymmetryGrad(reg, patchOf(l, ip), set);
}

}  // namespace vorn
