#include <cmath>
#include <string>

#include "Format.h"
#include "Geometry.h"
#include "IndexHelpers.h"
#include "ModError.h"

namespace vorn {

namespace {

constexpr const char* kCellFormat = "('Value = ',1PE12.5,', region ',I5,', level ',I1,', i,j,k= ',3I6)";

[[noreturn]] void cellError(Global& g, int code, double value, int r, int lev, int i, int j, int k) {
  errorStop(g, code, formatField(kCellFormat, {value, r, lev, i, j, k}));
}

double distance(const RealArray& xyz, int a, int b) {
  const double* p = xyz.at(a);
  const double* q = xyz.at(b);
  const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Smallest segment of the grid lines through interior nodes (both transverse
// node indices in 2..n); 1e30 when there is none.
double smallestSpacing(const Region& reg, int lev) {
  const Level& l = levelOf(reg, lev);
  const Strides s = nodeStrides(reg, lev);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  double h = 1.0e30;
  auto take = [&h](double d) {
    if (d < h) h = d;
  };
  for (int k = 2; k <= nk; ++k)
    for (int j = 2; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const int m = linearIndex(i, j, k, s);
        take(distance(l.xyz, m, m + 1));
      }
  for (int k = 2; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 2; i <= ni; ++i) {
        const int m = linearIndex(i, j, k, s);
        take(distance(l.xyz, m, m + s.di));
      }
  for (int k = 1; k <= nk; ++k)
    for (int j = 2; j <= nj; ++j)
      for (int i = 2; i <= ni; ++i) {
        const int m = linearIndex(i, j, k, s);
        take(distance(l.xyz, m, m + s.dij));
      }
  return h;
}

}  // namespace

void checkMetrics(Global& g, int r) {
  Region& reg = regionOf(g, r);
  for (int lev = 1; lev <= g.nLevels; ++lev) {
    const Level& l = levelOf(reg, lev);
    const double h = smallestSpacing(reg, lev);
    const double threshold = (0.01 * h) * h;

    // Closure: the outward face vectors of a cell sum to zero. The component
    // of largest magnitude is compared; a component that is not finite fails.
    const Box in = cellRange(reg, lev);
    const Strides s = nodeStrides(reg, lev);
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j)
        for (int i = in.ibeg; i <= in.iend; ++i) {
          const int m = linearIndex(i, j, k, s);
          const double* si0 = l.si.at(m);
          const double* si1 = l.si.at(m + 1);
          const double* sj0 = l.sj.at(m);
          const double* sj1 = l.sj.at(m + s.di);
          const double* sk0 = l.sk.at(m);
          const double* sk1 = l.sk.at(m + s.dij);
          double worst = 0.0;
          bool bad = false;
          for (int d = 0; d < 3; ++d) {
            const double sum = si0[d] - si1[d] + sj0[d] - sj1[d] + sk0[d] - sk1[d];
            if (!std::isfinite(sum)) {
              worst = sum;
              bad = true;
              break;
            }
            if (std::fabs(sum) > std::fabs(worst)) worst = sum;
          }
          if (bad || std::fabs(worst) > threshold) cellError(g, ERR_FACE_VECTOR_SUM, worst, r, lev, i, j, k);
        }

    // Volumes of all cells, dummy layers included: negative or not finite fails.
    const Box all = cellRangeWithDummies(reg, lev);
    const Strides cs = cellStrides(reg, lev);
    for (int k = all.kbeg; k <= all.kend; ++k)
      for (int j = all.jbeg; j <= all.jend; ++j)
        for (int i = all.ibeg; i <= all.iend; ++i) {
          const double v = l.vol(linearIndex(i, j, k, cs));
          if (v < 0.0 || !std::isfinite(v)) cellError(g, ERR_VOLUME_BELOW_THRESHOLD, v, r, lev, i, j, k);
        }
  }
}

}  // namespace vorn
