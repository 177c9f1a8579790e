#include "Boundary.h"
#include "IndexHelpers.h"
#include "Routines.h"

namespace vorn {

// Singular line: the dummy cells behind the collapsed face take the mean of
// the dummy cells of the same layer beyond both ends of the region in the
// collapsed direction. When that direction is j, the boundary cells along the
// line also become the mean of the first and the last cell of their j line.
// Dependent variables follow each of the two steps in one pass.
void bcSingular(Region& reg, Patch& p, int onStart) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  RealArray& cv = l.cv;
  const Box box = patchCellRange(reg, p, lev);
  const Strides st = cellStrides(reg, lev);
  const Step s = faceStep(p);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  const int dir = p.singularDir;

  for (int layer = 1; layer <= reg.dumcells; ++layer)
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          int a, b;
          if (dir == 1) {
            a = linearIndex(1 - layer, j, k, st);
            b = linearIndex(ni + layer, j, k, st);
          } else if (dir == 2) {
            a = linearIndex(i, 1 - layer, k, st);
            b = linearIndex(i, nj + layer, k, st);
          } else {
            a = linearIndex(i, j, 1 - layer, st);
            b = linearIndex(i, j, nk + layer, st);
          }
          const int d = linearIndex(i - layer * s.di, j - layer * s.dj, k - layer * s.dk, st);
          const double* qa = cv.at(a);
          const double* qb = cv.at(b);
          double* qd = cv.at(d);
          for (int m = 0; m < 5; ++m) qd[m] = 0.5 * (qa[m] + qb[m]);
        }
  dependentVariables(reg, layersBehind(box, s, 1, reg.dumcells), onStart);

  if (dir != 2) return;
  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int i = box.ibeg; i <= box.iend; ++i) {
      const double* q1 = cv.at(linearIndex(i, 1, k, st));
      const double* qn = cv.at(linearIndex(i, nj, k, st));
      double mean[5];
      for (int m = 0; m < 5; ++m) mean[m] = 0.5 * (q1[m] + qn[m]);
      for (int j = box.jbeg; j <= box.jend; ++j) {
        const int c = linearIndex(i, j, k, st);
        double* q = cv.at(c);
        for (int m = 0; m < 5; ++m) q[m] = mean[m];
      }
    }
  dependentVariables(reg, box, onStart);
}

}  // namespace vorn
