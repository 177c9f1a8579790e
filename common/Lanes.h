// Two (or four) doubles handled by one instruction: the kernels that work on
// several cells, faces or components at a time apply to every lane exactly the
// operations, in the same order, that they apply to one value, so each lane's
// result is bit for bit that of the scalar code.
#pragma once

#include <cmath>
#include <cstring>

namespace vorn {

using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));

// The widest lanes of the build: four with 256-bit vectors, else two.
#if defined(__AVX__)
using Wide = Quad;
#else
using Wide = Pair;
#endif

// Number of lanes of T (double: 1).
template <typename T>
inline constexpr int kLanes = static_cast<int>(sizeof(T) / sizeof(double));

// The lanes of the values at p, p + step, p + 2 step, ...
template <typename T>
inline T lanesFrom(const double* p, long long step) {
  T v;
  for (int l = 0; l < kLanes<T>; ++l) v[l] = p[l * step];
  return v;
}

// The value at p (T = double) or the lanes at p, p + 1, ... (T = Pair, Quad),
// and the store back.
template <typename T>
inline T lanesAt(const double* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
inline void storeLanes(double* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Calls part.template operator()<T>(m) for the five components of a cell's
// values: m = 0 and 2 as pairs (m = 0 as a quad with 256-bit vectors), m = 4
// alone.
template <typename F>
inline void overFiveComponents(F&& part) {
#if defined(__AVX__)
  part.template operator()<Quad>(0);
#else
  part.template operator()<Pair>(0);
  part.template operator()<Pair>(2);
#endif
  part.template operator()<double>(4);
}

// The first four of a cell's five values in lanes: one quad with 256-bit
// vectors, else two pairs; loaded and stored with lanesAt and storeLanes.
#if defined(__AVX__)
using Four = Quad;
#else
struct Four {
  Pair lo, hi;
};
inline Four operator+(Four a, Four b) { return {a.lo + b.lo, a.hi + b.hi}; }
inline Four operator-(Four a, Four b) { return {a.lo - b.lo, a.hi - b.hi}; }
inline Four operator-(Four a) { return {-a.lo, -a.hi}; }
inline Four operator*(double s, Four a) { return {s * a.lo, s * a.hi}; }
#endif

// Every lane x.
template <typename T>
inline T lanesOf(double x) {
  T v;
  for (int l = 0; l < kLanes<T>; ++l) v[l] = x;
  return v;
}

#if defined(__AVX__)
// Rows and columns of a 4 x 4 block exchanged: out[c][l] = in[l][c].
inline void transposeLanes(const Quad* in, Quad* out) {
  const Quad t0 = __builtin_shufflevector(in[0], in[1], 0, 4, 2, 6);
  const Quad t1 = __builtin_shufflevector(in[0], in[1], 1, 5, 3, 7);
  const Quad t2 = __builtin_shufflevector(in[2], in[3], 0, 4, 2, 6);
  const Quad t3 = __builtin_shufflevector(in[2], in[3], 1, 5, 3, 7);
  out[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
  out[1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
  out[2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
  out[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}
#endif

// The five values of kLanes<T> consecutive cells (five values per cell from
// q on): out[c] holds value c of each cell, one cell per lane.
template <typename T>
inline void lanesOfCells(const double* q, T* out) {
#if defined(__AVX__)
  if constexpr (kLanes<T> == 4) {
    const Quad rows[4] = {lanesAt<Quad>(q), lanesAt<Quad>(q + 5), lanesAt<Quad>(q + 10), lanesAt<Quad>(q + 15)};
    transposeLanes(rows, out);
    out[4] = lanesFrom<Quad>(q + 4, 5);
    return;
  }
#endif
  for (int c = 0; c < 5; ++c) out[c] = lanesFrom<T>(q + c, 5);
}

#if defined(__AVX__)
// Four cells of three values each, stored cell after cell in the quads
// (x0 y0 z0 x1), (y1 z1 x2 y2), (z2 x3 y3 z3): out[c] holds value c of each
// cell, one cell per lane. Blends and moves of whole 128-bit halves and
// shuffles within the halves only: the halves regrouped into (x0 y0 x2 y2),
// (z0 x1 z2 x3) and (y1 z1 y3 z3), then the values picked pairwise.
inline void triplesOf(Quad t0, Quad t1, Quad t2, Quad* out) {
  const Quad a = __builtin_shufflevector(t0, t1, 0, 1, 6, 7);
  const Quad b = __builtin_shufflevector(t0, t2, 2, 3, 4, 5);
  const Quad c = __builtin_shufflevector(t1, t2, 0, 1, 6, 7);
  out[0] = __builtin_shufflevector(a, b, 0, 5, 2, 7);
  out[1] = __builtin_shufflevector(a, c, 1, 4, 3, 6);
  out[2] = __builtin_shufflevector(b, c, 0, 5, 2, 7);
}
#endif

// The three values of kLanes<T> consecutive triples (x y z, three per item
// from p on): out[c] holds value c of each item, one item per lane. With four
// lanes three contiguous loads and shuffles, not twelve single loads.
template <typename T>
inline void lanesOfTriples(const double* p, T* out) {
#if defined(__AVX__)
  if constexpr (kLanes<T> == 4) {
    triplesOf(lanesAt<Quad>(p), lanesAt<Quad>(p + 4), lanesAt<Quad>(p + 8), out);
    return;
  }
#endif
  for (int c = 0; c < 3; ++c) out[c] = lanesFrom<T>(p + c, 3);
}

#if defined(__AVX__)
// The values a of four consecutive cells spread over the twenty values of
// their five components each, stored cell after cell: part(t, at, ...) for
// the quads t = 0..4 at 4 t, each lane of at holding the value of its cell;
// the same for each further set of four values.
template <typename F, typename... Q>
inline void overCellQuads(F&& part, Q... a) {
  part(0, __builtin_shufflevector(a, a, 0, 0, 0, 0)...);
  part(1, __builtin_shufflevector(a, a, 0, 1, 1, 1)...);
  part(2, __builtin_shufflevector(a, a, 1, 1, 2, 2)...);
  part(3, __builtin_shufflevector(a, a, 2, 2, 2, 3)...);
  part(4, __builtin_shufflevector(a, a, 3, 3, 3, 3)...);
}
#endif

// The square root of each lane in one instruction; correctly rounded as
// std::sqrt is, so each lane has its bits.
inline Pair squareRoot(Pair x) {
#if defined(__SSE2__)
  return __builtin_ia32_sqrtpd(x);
#else
  return Pair{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}
#if defined(__AVX__)
inline Quad squareRoot(Quad x) { return __builtin_ia32_sqrtpd256(x); }
#endif

// |x| of each lane, as std::fabs gives it: the sign bit cleared.
inline Pair absolute(Pair x) {
  using Bits = long long __attribute__((vector_size(16)));
  return reinterpret_cast<Pair>(reinterpret_cast<Bits>(x) & (Bits{} + 0x7fffffffffffffffLL));
}
#if defined(__AVX__)
inline Quad absolute(Quad x) {
  using Bits = long long __attribute__((vector_size(32)));
  return reinterpret_cast<Quad>(reinterpret_cast<Bits>(x) & (Bits{} + 0x7fffffffffffffffLL));
}
#endif

#if defined(__AVX__)
// The inverse of triplesOf: value c of four cells from lane l of x, y, z
// (c = 0, 1, 2) stored cell after cell at p as three whole quads, by the same
// regrouping of halves.
inline void storeTriples(double* p, Quad x, Quad y, Quad z) {
  const Quad a = __builtin_shufflevector(x, y, 0, 4, 2, 6);  // x0 y0 x2 y2
  const Quad b = __builtin_shufflevector(z, x, 0, 5, 2, 7);  // z0 x1 z2 x3
  const Quad c = __builtin_shufflevector(y, z, 1, 5, 3, 7);  // y1 z1 y3 z3
  storeLanes(p, __builtin_shufflevector(a, b, 0, 1, 4, 5));
  storeLanes(p + 4, __builtin_shufflevector(c, a, 0, 1, 6, 7));
  storeLanes(p + 8, __builtin_shufflevector(b, c, 2, 3, 6, 7));
}
#endif

}  // namespace vorn
