#include <algorithm>
#include <cmath>

#include "IndexHelpers.h"
#include "VariableSet.h"

namespace vorn {

namespace {

// Coefficient of direction d from the spectral radii: the ratio of the
// radius of d to those of the two other directions sets how much smoothing
// the direction needs, capped by smoocf.
inline double inviscidCoefficient(double r, double ld, double le, double lf, double smoocf) {
  const double t = r / (1.0 + 0.0625 * (le / ld + lf / ld));
  return std::min(0.25 * (t * t - 1.0), smoocf);
}

inline double squaredMean(const double* a, const double* b) {
  const double x = 0.5 * (a[0] + b[0]), y = 0.5 * (a[1] + b[1]), z = 0.5 * (a[2] + b[2]);
  return x * x + y * y + z * z;
}

}  // namespace

void smoothingCoefficients(Region& reg, double smoocf, bool viscous) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const double r = std::sqrt(1.0 + 4.0 * smoocf);
  const int gc = l.gasPerCell[0], gm = l.gasPerCell[1];
  const int tvVisc = l.tvViscIndex;

  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      for (int i = b.ibeg; i <= b.iend; ++i) {
        const int c = linearIndex(i, j, k, cs);
        const double* lam = l.srad.at(c);
        const double li = lam[0], lj = lam[1], lk = lam[2];
        double ei = inviscidCoefficient(r, li, lj, lk, smoocf);
        double ej = inviscidCoefficient(r, lj, li, lk, smoocf);
        double ek = inviscidCoefficient(r, lk, li, lj, smoocf);
        if (viscous) {
          const int n = linearIndex(i, j, k, ns);
          const double rho = l.cv(1, c);
          const double cp = l.gasProps(1, c * gc);
          const double gamma = cp / (cp - UNIVERSAL_GAS_CONSTANT / l.gasProps(2, c * gm));
          const double muL = l.tv(1, c);
          const double muT = l.tv(tvVisc, c) - muL;
          const double f =
              std::max(1.3333333333333333 / rho, gamma / rho) * (muL / l.prlam + muT / l.prturb) / l.vol(c);
          const double w = 1.25 * r / (li + lj + lk);
          const double vi = w * f * squaredMean(l.si.at(n), l.si.at(n + 1));
          const double vj = w * f * squaredMean(l.sj.at(n), l.sj.at(n + ns.di));
          const double vk = w * f * squaredMean(l.sk.at(n), l.sk.at(n + ns.dij));
          ei = std::max(ei, vi);
          ej = std::max(ej, vj);
          ek = std::max(ek, vk);
        } else {
          ei = std::max(ei, 0.0);
          ej = std::max(ej, 0.0);
          ek = std::max(ek, 0.0);
        }
        double* eps = l.smoothCoef.at(c);
        eps[0] = ei;
        eps[1] = ej;
        eps[2] = ek;
      }
    }
  }
}

}  // namespace vorn
