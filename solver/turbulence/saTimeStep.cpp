#include <algorithm>
#include <cmath>

#include "IndexHelpers.h"
#include "Turbulence.h"

namespace vorn {

// Spectral radius of one index direction from the mean of the cell's two
// face vectors and grid speeds: convection, or a quarter of the sound speed
// times the mean face area when that is larger. Returns |S|^2 through s2.
static inline double directionRadius(const double* lo, const double* hi, double gLo, double gHi, const double* u,
                                     double c, double& s2) {
  const double sx = 0.5 * (lo[0] + hi[0]), sy = 0.5 * (lo[1] + hi[1]), sz = 0.5 * (lo[2] + hi[2]);
  const double g = 0.5 * (gLo + gHi);
  s2 = sx * sx + sy * sy + sz * sz;
  return std::max(std::abs(u[0] * sx + u[1] * sy + u[2] * sz - g), 0.25 * c * std::sqrt(s2));
}

// Spectral radii and local time step (without the CFL number) of the
// interior cells of the current level and of the dummy layers behind its
// connections: the convective radii of the three directions plus the
// diffusion of nu~ with coefficient (nu + nu~) / sigma. The other dummy cells
// take the values of boundary cells afterwards (turbTimeStep).
void saTimeStep(Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const long long flag = l.gridSpeedFlag;
  const long long ndi = ns.di, ndij = ns.dij;
  const double twoOverSigma = 2.0 / reg.sigma;

  auto cellsOf = [&](const Box& b) {
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
        long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
        for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) {
          const double* u = l.dv.at(c);
          const double snd = u[5];
          double si2, sj2, sk2;
          const double li = directionRadius(l.si.at(n), l.si.at(n + 1), l.gridSpeedI(flag * n),
                                            l.gridSpeedI(flag * (n + 1)), u, snd, si2);
          const double lj = directionRadius(l.sj.at(n), l.sj.at(n + ndi), l.gridSpeedJ(flag * n),
                                            l.gridSpeedJ(flag * (n + ndi)), u, snd, sj2);
          const double lk = directionRadius(l.sk.at(n), l.sk.at(n + ndij), l.gridSpeedK(flag * n),
                                            l.gridSpeedK(flag * (n + ndij)), u, snd, sk2);
          double* sr = l.srad.at(c);
          sr[0] = li;
          sr[1] = lj;
          sr[2] = lk;
          const double vol = l.vol(c);
          const double a = (l.tv(1, c) / l.cv(1, c) + l.turbVar(1, c)) / vol;
          const double lambda = li + lj + lk + twoOverSigma * a * (si2 + sj2 + sk2);
          l.tstep(c) = vol / std::max(lambda, 1e-30);
        }
      }
  };

  cellsOf(cellRange(reg, lev));
  for (const Patch& p : l.patch)
    if (isConnection(p.bcType)) cellsOf(layersBehind(patchCellRange(reg, p, lev), faceStep(p), 1, reg.dumcells));
}

}  // namespace vorn
