#include <cmath>

#include "GasModel.h"
#include "Global.h"
#include "Lanes.h"

namespace vorn {

namespace {

// u, v, w, T, p and c of one cell with gas constant r, cp and gamma.
inline void thermoCell(const double* q, double cp, double r, double gamma, double* d) {
  const double rrho = 1.0 / q[0];
  const double u = q[1] * rrho;
  const double v = q[2] * rrho;
  const double w = q[3] * rrho;
  const double p = (gamma - 1.0) * (q[4] - 0.5 * q[0] * (u * u + v * v + w * w));
  const double t = p / (q[0] * r);
  d[0] = u;
  d[1] = v;
  d[2] = w;
  d[3] = t;
  d[4] = p;
  d[5] = std::sqrt(t * cp * (gamma - 1.0));
}

// Consecutive cells at once, one in each lane (ncv and ndv values per cell):
// divisions and square roots of neighbouring cells share one instruction.
template <typename T>
inline void thermoLanes(const double* q, long long ncv, double cp, double r, double gamma, double* d, long long ndv) {
  const T rho = lanesFrom<T>(q, ncv);
  const T rrho = 1.0 / rho;
  const T u = lanesFrom<T>(q + 1, ncv) * rrho;
  const T v = lanesFrom<T>(q + 2, ncv) * rrho;
  const T w = lanesFrom<T>(q + 3, ncv) * rrho;
  const T p = (gamma - 1.0) * (lanesFrom<T>(q + 4, ncv) - 0.5 * rho * (u * u + v * v + w * w));
  const T t = p / (rho * r);
  const T c = squareRoot(t * cp * (gamma - 1.0));
  for (int l = 0; l < kLanes<T>; ++l) {
    double* out = d + l * ndv;
    out[0] = u[l];
    out[1] = v[l];
    out[2] = w[l];
    out[3] = t[l];
    out[4] = p[l];
    out[5] = c[l];
  }
}

// Calls runs(run) with run(first, last) setting the variables of the cells
// first..last. When every cell shares one set of gas properties (gasPerCell
// 0, 0), R and gamma are formed once instead of per cell; the values are the
// same.
template <typename Runs>
void withRunKernel(int gasPerCell1, int gasPerCell2, const RealArray& cv, const RealArray& gasProps, RealArray& dv,
                   Runs&& runs) {
  if (gasPerCell1 == 0 && gasPerCell2 == 0) {
    const double cp = gasProps(1, 0);
    const double r = UNIVERSAL_GAS_CONSTANT / gasProps(2, 0);
    const double gamma = cp / (cp - r);
    const long long ncv = cv.stride(), ndv = dv.stride();
    runs([&](long long first, long long last) {
      const double* q = cv.at(first);
      double* d = dv.at(first);
      constexpr int w = kLanes<Wide>;
      long long c = first;
      for (; c + w - 1 <= last; c += w, q += w * ncv, d += w * ndv) thermoLanes<Wide>(q, ncv, cp, r, gamma, d, ndv);
      for (; c <= last; ++c, q += ncv, d += ndv) thermoCell(q, cp, r, gamma, d);
    });
  } else {
    runs([&](long long first, long long last) {
      for (long long c = first; c <= last; ++c) {
        const double cp = gasProps(1, c * gasPerCell1);
        const double r = UNIVERSAL_GAS_CONSTANT / gasProps(2, c * gasPerCell2);
        thermoCell(cv.at(c), cp, r, cp / (cp - r), dv.at(c));
      }
    });
  }
}

}  // namespace

void thermoVariables(int first, int last, int gasPerCell1, int gasPerCell2, const RealArray& cv,
                     const RealArray& gasProps, RealArray& dv) {
  withRunKernel(gasPerCell1, gasPerCell2, cv, gasProps, dv, [&](auto run) { run(first, last); });
}

void thermoVariables(const Box& b, const Strides& s, int gasPerCell1, int gasPerCell2, const RealArray& cv,
                     const RealArray& gasProps, RealArray& dv) {
  if (b.empty()) return;
  withRunKernel(gasPerCell1, gasPerCell2, cv, gasProps, dv, [&](auto run) {
    for (int k = b.kbeg; k <= b.kend; ++k)
      for (int j = b.jbeg; j <= b.jend; ++j) {
        const long long first = linearIndex(b.ibeg, j, k, s);
        run(first, first + (b.iend - b.ibeg));
      }
  });
}

}  // namespace vorn
