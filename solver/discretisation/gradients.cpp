#include <algorithm>

#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

// One face: the mean of u, v, w, T of cells l and r times half the face
// vector leaves l and enters r (grad: du/dx, dv/dx, dw/dx, dT/dx, then y, z).
inline void faceGradient(const double* dvl, const double* dvr, const double* s, double* gl, double* gr) {
  const double h[3] = {0.5 * s[0], 0.5 * s[1], 0.5 * s[2]};
  for (int q = 0; q < 4; ++q) {
    const double sum = dvl[q] + dvr[q];
    for (int d = 0; d < 3; ++d) {
      const double t = sum * h[d];
      gl[q + 4 * d] -= t;
      gr[q + 4 * d] += t;
    }
  }
}

}  // namespace

// Green-Gauss gradients of u, v, w and T in the interior cells. Cells of the
// first dummy layer behind the block faces keep the sum of their one boundary
// face; the boundary conditions overwrite them. The other dummy cells (deeper
// layers, block edges and corners) are not touched: nothing reads their
// gradients before the dummy fill behind the patches sets them.
void gradients(Global&, Region& reg) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int ndv = static_cast<int>(lv.dv.stride());
  const int ng = static_cast<int>(lv.grad.stride());

  if (ni < 1 || nj < 1 || nk < 1) {
    lv.grad.fill(0.0);
    return;
  }

  const double* dv = lv.dv.at(0);
  double* grad = lv.grad.at(0);

  // The face sums start from 0 in the interior cells and the first dummy
  // layer behind each block face: rows of i = 0..ni + 1 inside, rows of
  // i = 1..ni behind the j- and k-faces.
  auto clear = [&](int i0, int i1, int j, int k) {
    double* g = grad + ng * linearIndex(i0, j, k, cs.di, cs.dij);
    std::fill(g, g + static_cast<long long>(ng) * (i1 - i0 + 1), 0.0);
  };
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j) {
      const bool jIn = j >= 1 && j <= nj, kIn = k >= 1 && k <= nk;
      if (jIn && kIn)
        clear(0, ni + 1, j, k);
      else if (jIn || kIn)
        clear(1, ni, j, k);
    }
  const double* si = lv.si.at(0);
  const double* sj = lv.sj.at(0);
  const double* sk = lv.sk.at(0);

  // i-faces (i = 1..ni+1), j-faces (j = 1..nj+1), k-faces (k = 1..nk+1), each
  // face once for both of its cells; i runs innermost.
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i <= ni; ++i) {
        const long long r = c + i, l = r - 1;
        faceGradient(dv + ndv * l, dv + ndv * r, si + 3 * (n + i), grad + ng * l, grad + ng * r);
      }
    }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj + 1; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i < ni; ++i) {
        const long long r = c + i, l = r - cs.di;
        faceGradient(dv + ndv * l, dv + ndv * r, sj + 3 * (n + i), grad + ng * l, grad + ng * r);
      }
    }
  for (int k = 1; k <= nk + 1; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i < ni; ++i) {
        const long long r = c + i, l = r - cs.dij;
        faceGradient(dv + ndv * l, dv + ndv * r, sk + 3 * (n + i), grad + ng * l, grad + ng * r);
      }
    }

  const double* vol = &lv.vol(0);
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      for (int i = 0; i < ni; ++i) {
        const double rv = 1.0 / vol[c + i];
        double* gc = grad + ng * (c + i);
        for (int m = 0; m < 12; ++m) gc[m] *= rv;
      }
    }
}

}  // namespace vorn
