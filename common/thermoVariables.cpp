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

// u, v, w, T, p and c in the lanes of consecutive cells from their density,
// momentum and energy: divisions and square roots of neighbouring cells share
// one instruction.
template <typename T>
struct ThermoLanes {
  T u, v, w, t, p, c;
};
template <typename T>
inline ThermoLanes<T> thermoOf(T rho, T mu, T mv, T mw, T e, double cp, double r, double gamma) {
  const T rrho = 1.0 / rho;
  const T u = mu * rrho;
  const T v = mv * rrho;
  const T w = mw * rrho;
  const T p = (gamma - 1.0) * (e - 0.5 * rho * (u * u + v * v + w * w));
  const T t = p / (rho * r);
  return {u, v, w, t, p, squareRoot(t * cp * (gamma - 1.0))};
}

// Consecutive cells at once, one in each lane (ncv and ndv values per cell).
template <typename T>
inline void thermoLanes(const double* q, long long ncv, double cp, double r, double gamma, double* d, long long ndv) {
  const ThermoLanes<T> x = thermoOf(lanesFrom<T>(q, ncv), lanesFrom<T>(q + 1, ncv), lanesFrom<T>(q + 2, ncv),
                                    lanesFrom<T>(q + 3, ncv), lanesFrom<T>(q + 4, ncv), cp, r, gamma);
  for (int l = 0; l < kLanes<T>; ++l) {
    double* out = d + l * ndv;
    out[0] = x.u[l];
    out[1] = x.v[l];
    out[2] = x.w[l];
    out[3] = x.t[l];
    out[4] = x.p[l];
    out[5] = x.c[l];
  }
}

#if defined(__AVX__)
// Four cells of five values in and six out, stored cell after cell: the
// twenty values, in the quads q0..q4, sorted into the lanes of the cells by
// shuffles, and the twenty-four results stored at d as whole quads.
inline void thermoOfQuads(Quad q0, Quad q1, Quad q2, Quad q3, Quad q4, double cp, double r, double gamma,
                          double* d) {
  // Component m of cell l is value 5 l + m: lane (5 l + m) % 4 of quad (5 l + m) / 4.
  const Quad a01 = __builtin_shufflevector(q0, q1, 0, 5, 2, 7);  // q0[0] q1[1] q0[2] q1[3]
  const Quad a23 = __builtin_shufflevector(q2, q3, 0, 5, 2, 7);
  const Quad rho = __builtin_shufflevector(a01, a23, 0, 1, 6, 7);
  // (a[0] b[1] c[2] d[3]): one value from each of four quads, in their lanes.
  auto pick = [](Quad a, Quad b, Quad c, Quad d) {
    return __builtin_shufflevector(__builtin_shufflevector(a, b, 0, 5, 2, 3), __builtin_shufflevector(c, d, 0, 1, 2, 7),
                                   0, 1, 6, 7);
  };
  const Quad b = pick(q4, q0, q1, q2);
  const Quad mu = __builtin_shufflevector(b, b, 1, 2, 3, 0);
  const Quad c = pick(q3, q4, q0, q1);
  const Quad mv = __builtin_shufflevector(c, c, 2, 3, 0, 1);
  const Quad e = pick(q2, q3, q4, q0);
  const Quad mw = __builtin_shufflevector(e, e, 3, 0, 1, 2);
  const Quad f = pick(q1, q2, q3, q4);
  const ThermoLanes<Quad> x = thermoOf(rho, mu, mv, mw, f, cp, r, gamma);
  const Quad uv0 = __builtin_shufflevector(x.u, x.v, 0, 4, 2, 6), uv1 = __builtin_shufflevector(x.u, x.v, 1, 5, 3, 7);
  const Quad wt0 = __builtin_shufflevector(x.w, x.t, 0, 4, 2, 6), wt1 = __builtin_shufflevector(x.w, x.t, 1, 5, 3, 7);
  const Quad pc0 = __builtin_shufflevector(x.p, x.c, 0, 4, 2, 6), pc1 = __builtin_shufflevector(x.p, x.c, 1, 5, 3, 7);
  storeLanes(d, __builtin_shufflevector(uv0, wt0, 0, 1, 4, 5));
  storeLanes(d + 4, __builtin_shufflevector(pc0, uv1, 0, 1, 4, 5));
  storeLanes(d + 8, __builtin_shufflevector(wt1, pc1, 0, 1, 4, 5));
  storeLanes(d + 12, __builtin_shufflevector(uv0, wt0, 2, 3, 6, 7));
  storeLanes(d + 16, __builtin_shufflevector(pc0, uv1, 2, 3, 6, 7));
  storeLanes(d + 20, __builtin_shufflevector(wt1, pc1, 2, 3, 6, 7));
}
// The same with the twenty values read from q.
inline void thermoQuads(const double* q, double cp, double r, double gamma, double* d) {
  thermoOfQuads(lanesAt<Quad>(q), lanesAt<Quad>(q + 4), lanesAt<Quad>(q + 8), lanesAt<Quad>(q + 12),
                lanesAt<Quad>(q + 16), cp, r, gamma, d);
}
#endif

// cp, the gas constant and gamma of cells that share one set of gas
// properties (those of cell 0).
struct OneGas {
  double cp, r, gamma;
};
inline OneGas oneGas(const RealArray& gasProps) {
  const double cp = gasProps(1, 0);
  const double r = UNIVERSAL_GAS_CONSTANT / gasProps(2, 0);
  return {cp, r, cp / (cp - r)};
}

// Calls runs(run) with run(first, last) setting the variables of the cells
// first..last. When every cell shares one set of gas properties (gasPerCell
// 0, 0), R and gamma are formed once instead of per cell; the values are the
// same.
template <typename Runs>
void withRunKernel(int gasPerCell1, int gasPerCell2, const RealArray& cv, const RealArray& gasProps, RealArray& dv,
                   Runs&& runs) {
  if (gasPerCell1 == 0 && gasPerCell2 == 0) {
    const auto [cp, r, gamma] = oneGas(gasProps);
    const long long ncv = cv.stride(), ndv = dv.stride();
    runs([&](long long first, long long last) {
      const double* q = cv.at(first);
      double* d = dv.at(first);
      constexpr int w = kLanes<Wide>;
      long long c = first;
#if defined(__AVX__)
      if (ncv == 5 && ndv == 6)
        for (; c + 3 <= last; c += 4, q += 20, d += 24) thermoQuads(q, cp, r, gamma, d);
#endif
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

void updateWithThermo(long long n, const double* old, const double* inc, const RealArray& gasProps, double* q,
                      double* d) {
  const auto [cp, r, gamma] = oneGas(gasProps);
  long long c = 0;
#if defined(__AVX__)
  // Four cells at a time: the new values go to the variables from registers.
  for (; c + 3 < n; c += 4, old += 20, inc += 20, q += 20, d += 24) {
    Quad v[5];
    for (int t = 0; t < 5; ++t) {
      v[t] = lanesAt<Quad>(old + 4 * t) - lanesAt<Quad>(inc + 4 * t);
      storeLanes(q + 4 * t, v[t]);
    }
    thermoOfQuads(v[0], v[1], v[2], v[3], v[4], cp, r, gamma, d);
  }
#endif
  for (; c < n; ++c, old += 5, inc += 5, q += 5, d += 6) {
    for (int m = 0; m < 5; ++m) q[m] = old[m] - inc[m];
    thermoCell(q, cp, r, gamma, d);
  }
}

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
