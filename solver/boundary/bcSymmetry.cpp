#include "Boundary.h"
#include "BoundaryUtil.h"
#include "Routines.h"

namespace vorn {

// Symmetry plane: each dummy cell is the mirror image of the interior cell as
// far inside, with the momentum component along the face normal reversed.
void bcSymmetry(Region& reg, Patch& p, int onStart) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& cv = l.cv;
  const Box box = patchCellRange(reg, p, lev);
  const Strides st = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int sl = bnd::linearStep(faceStep(p), st);
  const RealArray& sf = bnd::faceVectors(l, p.face);

  for (int layer = 1; layer <= reg.dumcells; ++layer)
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, st);
          const int d = b - layer * sl;
          const int m = b + (layer - 1) * sl;
          double n[3];
          bnd::outwardNormal(sf, bnd::wallFaceNode(p.face, i, j, k, ns), p.face, n);
          const double* qm = cv.at(m);
          double* qd = cv.at(d);
          const double mn = qm[1] * n[0] + qm[2] * n[1] + qm[3] * n[2];
          qd[0] = qm[0];
          qd[1] = qm[1] - 2.0 * mn * n[0];
          qd[2] = qm[2] - 2.0 * mn * n[1];
          qd[3] = qm[3] - 2.0 * mn * n[2];
          qd[4] = qm[4];
          dependentVariables(reg, d, d, 0, onStart);
        }
}

}  // namespace vorn
