#include <algorithm>
#include <cmath>

#include "IndexHelpers.h"
#include "Lanes.h"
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

#if defined(__AVX__)
// The same for four cells, one in each lane, with std::min's choice per lane.
inline Quad inviscidCoefficient(double r, Quad ld, Quad le, Quad lf, double smoocf) {
  const Quad t = r / (1.0 + 0.0625 * (le / ld + lf / ld));
  const Quad e = 0.25 * (t * t - 1.0);
  const Quad cap = Quad{} + smoocf;
  return cap < e ? cap : e;
}

// The coefficients of the four cells whose three spectral radii lam holds
// (twelve values, cell after cell) into eps, without viscous part, each at
// least zero as std::max gives it.
inline void inviscidQuads(const double* lam, double r, double smoocf, double* eps) {
  Quad radii[3];
  lanesOfTriples(lam, radii);
  const Quad li = radii[0], lj = radii[1], lk = radii[2];
  const Quad zero = {};
  Quad ei = inviscidCoefficient(r, li, lj, lk, smoocf);
  Quad ej = inviscidCoefficient(r, lj, li, lk, smoocf);
  Quad ek = inviscidCoefficient(r, lk, li, lj, smoocf);
  ei = ei < zero ? zero : ei;
  ej = ej < zero ? zero : ej;
  ek = ek < zero ? zero : ek;
  storeLanes(eps, __builtin_shufflevector(__builtin_shufflevector(ei, ej, 0, 4, 1, 1), ek, 0, 1, 4, 2));
  storeLanes(eps + 4, __builtin_shufflevector(__builtin_shufflevector(ej, ek, 1, 5, 2, 6), ei, 0, 1, 6, 2));
  storeLanes(eps + 8, __builtin_shufflevector(ek, __builtin_shufflevector(ei, ej, 3, 7, 3, 3), 2, 4, 5, 3));
}
#endif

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

#if defined(__AVX__)
  // Without viscous part four cells of a row at a time, the rest one by one.
  const bool quads = !viscous && l.srad.stride() == 3 && l.smoothCoef.stride() == 3;
#endif
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      int i = b.ibeg;
#if defined(__AVX__)
      if (quads)
        for (; i + 3 <= b.iend; i += 4) {
          const int c = linearIndex(i, j, k, cs);
          inviscidQuads(l.srad.at(c), r, smoocf, l.smoothCoef.at(c));
        }
#endif
      for (; i <= b.iend; ++i) {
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
