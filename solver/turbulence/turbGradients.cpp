#include "FaceLoops.h"
#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Green-Gauss gradient of turbulence equation e in the interior cells of the
// current level (turbGrad components 3e-2..3e). The boundary faces take the
// dummy cells' values. The gradients of the dummy cells are left undefined:
// the dummy fill that follows sets every layer behind every patch, and
// nothing reads those of edge and corner cells.
void turbGradients(Region& reg, int e) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Box interior = cellRange(reg, lev);

  const int nq = static_cast<int>(lv.turbVar.stride());
  const int ng = static_cast<int>(lv.turbGrad.stride());
  const double* q = lv.turbVar.at(0) + (e - 1);
  double* grad = lv.turbGrad.at(0) + 3 * (e - 1);

  if (ni < 1 || nj < 1 || nk < 1) return;
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c0 = linearIndex(1, j, k, cs.di, cs.dij);
      for (long long p = c0; p < c0 + ni; ++p)
        for (int d = 0; d < 3; ++d) grad[ng * p + d] = 0.0;
    }

  // Each face once, lower cell l and upper cell r: the mean value times the
  // face vector enters r and leaves l.
  const RealArray* faceVectors[3] = {&lv.si, &lv.sj, &lv.sk};
  for (int dir = 0; dir < 3; ++dir) {
    const double* sv = faceVectors[dir]->at(0);
    const long long stride = disc::dirStride(cs, dir);
    disc::forEachFace(interior, dir, 0, 1, cs, ns, [&](long long r, long long n) {
      const long long l = r - stride;
      const double qf = 0.5 * (q[nq * l] + q[nq * r]);
      const double* s = sv + 3 * n;
      double* gl = grad + ng * l;
      double* gr = grad + ng * r;
      for (int d = 0; d < 3; ++d) {
        const double t = s[d] * qf;
        gr[d] += t;
        gl[d] -= t;
      }
    });
  }

  const double* vol = &lv.vol(0);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c0 = linearIndex(1, j, k, cs.di, cs.dij);
      for (long long p = c0; p < c0 + ni; ++p) {
        const double rv = 1.0 / vol[p];
        for (int d = 0; d < 3; ++d) grad[ng * p + d] *= rv;
      }
    }
}

}  // namespace vorn
