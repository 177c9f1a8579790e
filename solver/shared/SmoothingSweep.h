// The tridiagonal sweeps of implicit smoothing along the three index
// directions of a region level, shared by the residual smoothing of the flow
// and of the turbulence model and by the correction smoothing. Each pass solves, on every line of interior cells m = 1..n,
//   -eps_m x_(m-1) + (1 + 2 eps_m) x_m - eps_m x_(m+1) = R_m
// with x_0 and x_(n+1) the values of the dummy cells at the two ends of the
// line, for all components of a cell at once (N per cell). Both ends are treated alike, so the
// corrections behind a connection or a symmetry plane enter on either side;
// the increments of a multistage step are zero there. All lines of one plane
// are swept together, the inner loop running across the lines.
#pragma once

#include <algorithm>
#include <type_traits>

#include "Global.h"
#include "IndexHelpers.h"
#include "Lanes.h"

namespace vorn::smoothing {

// The coefficients of one direction: the value of cell c at p[(c - lo) step].
struct CoefView {
  const double* p;
  long long lo, step;
  double operator[](long long c) const { return p[(c - lo) * step]; }
};

// Coefficient source: one value per cell and direction, or a constant.
struct CellCoefficients {
  const RealArray* coef;
  double operator()(long long cell, int dir) const { return (*coef)(dir, cell); }
  CoefView view(int dir) const {
    return {coef->at(coef->lo2()) + (dir - coef->lo1()), coef->lo2(), coef->stride()};
  }
};
struct ConstantCoefficient {
  double eps;
  double operator()(long long, int) const { return eps; }
  CoefView view(int) const { return {&eps, 0, 0}; }
};

// Calls part.template operator()<T>(v) over the N components of a cell.
template <int N, typename F>
inline void overComponents(F&& part) {
  if constexpr (N == 5)
    overFiveComponents(part);
  else
    for (int v = 0; v < N; ++v) part.template operator()<double>(v);
}

// Forward elimination at the cell whose components xm holds, from the
// previous cell of its line (sm cells back).
template <int N>
inline void forwardStep(double* xm, long long sm, double eps, double f) {
  const double* xp = xm - N * sm;
  overComponents<N>([&]<typename T>(int v) { storeLanes(xm + v, (lanesAt<T>(xm + v) + eps * lanesAt<T>(xp + v)) * f); });
}

// x += c y for the N components of a cell.
template <int N>
inline void addScaled(double* x, double c, const double* y) {
  overComponents<N>([&]<typename T>(int v) { storeLanes(x + v, lanesAt<T>(x + v) + c * lanesAt<T>(y + v)); });
}

// Back substitution at cell m of nLines lines (cell m of line q at
// xm + N q sl, its successor sm cells on) with the coefficients cm.
template <int N>
inline void backRow(double* xm, int nLines, long long sm, long long sl, const double* cm) {
  int q = 0;
#if defined(__AVX__)
  if constexpr (N == 5)
    if (sl == 1)
      // Four neighbouring lines as five quads, each lane with the coefficient
      // of its own cell.
      for (; q + 3 < nLines; q += 4) {
        double* x = xm + N * q;
        overCellQuads([&](int t, Quad a) {
          storeLanes(x + 4 * t, lanesAt<Quad>(x + 4 * t) + a * lanesAt<Quad>(x + N * sm + 4 * t));
        }, lanesAt<Quad>(cm + q));
      }
#endif
  double* x = xm + N * q * sl;
  for (; q < nLines; ++q, x += N * sl) addScaled<N>(x, cm[q], x + N * sm);
}

// The dummy cell after line q as a known neighbour of its last cell (n).
template <int N, typename Coef>
inline void endOfLine(double* x, long long lo, long long base, int n, int q, long long sm, long long sl, int dir,
                      const Coef& coef) {
  const long long cell = base + n * sm + q * sl;
  const double eps = coef(cell, dir);
  double* xn = x + N * (cell - lo);
  addScaled<N>(xn, eps, xn + N * sm);
}

// Forward elimination at cell m of nLines lines (cell m of line q at
// base + m * sm + q * sl), from the coefficients cPrev of cell m - 1 into
// cCur.
template <int N, typename Coef>
inline void forwardRow(double* x, long long lo, long long base, int m, int nLines, long long sm, long long sl, int dir,
                       const Coef& coef, const double* cPrev, double* cCur) {
  const CoefView e = coef.view(dir);
  int q = 0;
#if defined(__AVX__)
  if constexpr (N == 5) {
    // Four lines at a time share the division. Lines next to each other in
    // memory (sl 1) take the twenty values of their four cells as five quads,
    // each lane with the factors of its own cell.
    for (; q + 3 < nLines; q += 4) {
      const long long cell = base + m * sm + q * sl;
      const Quad eps = lanesFrom<Quad>(e.p + (cell - e.lo) * e.step, sl * e.step);
      const Quad f = 1.0 / (eps + eps + 1.0 - lanesAt<Quad>(cPrev + q) * eps);
      storeLanes(cCur + q, eps * f);
      double* xm = x + N * (cell - lo);
      if (sl == 1) {
        const double* xp = xm - N * sm;
        overCellQuads([&](int t, Quad a, Quad b) {
          storeLanes(xm + 4 * t, (lanesAt<Quad>(xm + 4 * t) + a * lanesAt<Quad>(xp + 4 * t)) * b);
        }, eps, f);
      } else {
        for (int l = 0; l < 4; ++l) forwardStep<N>(xm + N * l * sl, sm, eps[l], f[l]);
      }
    }
  }
#endif
  // Two lines at a time share the division.
  for (; q + 1 < nLines; q += 2) {
    const long long cell = base + m * sm + q * sl;
    const Pair eps = {e[cell], e[cell + sl]};
    const Pair f = 1.0 / (eps + eps + 1.0 - Pair{cPrev[q], cPrev[q + 1]} * eps);
    const Pair cm = eps * f;
    cCur[q] = cm[0];
    cCur[q + 1] = cm[1];
    forwardStep<N>(x + N * (cell - lo), sm, eps[0], f[0]);
    forwardStep<N>(x + N * (cell + sl - lo), sm, eps[1], f[1]);
  }
  if (q < nLines) {
    const long long cell = base + m * sm + q * sl;
    const double eps = e[cell];
    const double f = 1.0 / (eps + eps + 1.0 - cPrev[q] * eps);
    cCur[q] = eps * f;
    forwardStep<N>(x + N * (cell - lo), sm, eps, f);
  }
}

// One pass over a plane: nLines lines of n cells, cell m of line q at
// base + m * sm + q * sl; x points to the components of cell lo. The
// elimination coefficients c_0..c_n of line q are kept at c[m * nLines + q].
template <int N, typename Coef>
inline void sweepPlane(double* x, long long lo, long long base, int n, int nLines, long long sm, long long sl, int dir,
                       const Coef& coef, double* c) {
  // The dummy cell after the line as a known neighbour of its last cell.
  for (int q = 0; q < nLines; ++q) endOfLine<N>(x, lo, base, n, q, sm, sl, dir, coef);
  for (int q = 0; q < nLines; ++q) c[q] = 0.0;
  for (int m = 1; m <= n; ++m)
    forwardRow<N>(x, lo, base, m, nLines, sm, sl, dir, coef, c + static_cast<long long>(m - 1) * nLines,
                  c + static_cast<long long>(m) * nLines);
  for (int m = n - 1; m >= 1; --m)
    backRow<N>(x + N * (base + m * sm - lo), nLines, sm, sl, c + static_cast<long long>(m) * nLines);
}

#if defined(__AVX__)
// Four lines' cells m..m+3 for the i-pass: the values of cell m + u of line
// l from row[l] + 5 (m + u), the lines' elimination coefficients c of cell
// m + u as the quad at c + 4 u, and their values after the forward steps at
// line + 20 u (value v at quad 5 u + v).
struct RowBlock {
  double* row[4];
  double* c;
  double* line;
};

// Forward steps at the four cells of a block: each cell's five values come in
// as quads across the lines, through a transpose; prev holds the values of
// the cell before, cPrev its c. eps of cell m + u of line l is at
// ep[l] + u es.
inline void forwardBlock(const RowBlock& b, const double* const (&ep)[4], long long es, Quad (&prev)[5],
                         Quad& cPrev) {
  Quad eps{}, f{};
#pragma GCC unroll 5
  for (int t = 0; t < 5; ++t) {
    const Quad in[4] = {lanesAt<Quad>(b.row[0] + 4 * t), lanesAt<Quad>(b.row[1] + 4 * t),
                        lanesAt<Quad>(b.row[2] + 4 * t), lanesAt<Quad>(b.row[3] + 4 * t)};
    Quad y[4];
    transposeLanes(in, y);
#pragma GCC unroll 4
    for (int c = 0; c < 4; ++c) {
      const int u = (4 * t + c) / 5, v = (4 * t + c) % 5;
      if (v == 0) {
        eps = Quad{ep[0][u * es], ep[1][u * es], ep[2][u * es], ep[3][u * es]};
        f = 1.0 / (eps + eps + 1.0 - cPrev * eps);
        cPrev = eps * f;
        storeLanes(b.c + 4 * u, cPrev);
      }
      prev[v] = (y[c] + eps * prev[v]) * f;
      storeLanes(b.line + 4 * (4 * t + c), prev[v]);
    }
  }
}

// Back steps at the four cells of a block, last to first, from their forward
// values; next holds the values of the cell after. The results go back to the
// lines through the transpose. Last: the block's last cell is the last of the
// lines and keeps its forward values.
template <bool Last>
inline void backBlock(const RowBlock& b, Quad (&next)[5]) {
#pragma GCC unroll 5
  for (int t = 4; t >= 0; --t) {
    Quad y[4];
#pragma GCC unroll 4
    for (int c = 3; c >= 0; --c) {
      const int u = (4 * t + c) / 5, v = (4 * t + c) % 5;
      Quad val = lanesAt<Quad>(b.line + 4 * (4 * t + c));
      if (!(Last && u == 3)) val = val + lanesAt<Quad>(b.c + 4 * u) * next[v];
      next[v] = y[c] = val;
    }
    Quad out[4];
    transposeLanes(y, out);
    for (int l = 0; l < 4; ++l) storeLanes(b.row[l] + 4 * t, out[l]);
  }
}

// The pass along i of a plane for five components: nLines lines of n cells,
// cell m of line q at base + m + q sl. Four lines at a time hold value v of
// their cell m as one quad, so that a cell's forward and back steps take
// their neighbour's values from registers; the lines' cells go in and out
// four at a time through a transpose. The elimination factors are formed in
// the forward steps, c of cell m of the group at cq + 4 m; line holds the
// group's values after the forward steps (twenty per cell). The lines left
// over take sweepPlane's steps. Every cell takes sweepPlane's operations.
template <typename Coef>
inline void sweepPlaneRows(double* x, long long lo, long long base, int n, int nLines, long long sl, int dir,
                           const Coef& coef, double* c, double* cq, double* line) {
  constexpr int N = 5;
  const int grouped = nLines / 4 * 4;
  const long long r = N * sl;
  for (int q = 0; q < nLines; ++q) endOfLine<N>(x, lo, base, n, q, 1, sl, dir, coef);
  for (int q = grouped; q < nLines; ++q) c[q] = 0.0;
  const CoefView e = coef.view(dir);
  if (grouped < nLines)
    for (int m = 1; m <= n; ++m)
      forwardRow<N>(x, lo, base + grouped * sl, m, nLines - grouped, 1, sl, dir, coef,
                    c + static_cast<long long>(m - 1) * nLines + grouped,
                    c + static_cast<long long>(m) * nLines + grouped);
  const int blocks = n / 4 * 4;  // cells 1..blocks four at a time
  for (int q = 0; q < grouped; q += 4) {
    double* xq = x + N * (base + q * sl - lo);
    const double* eq0 = e.p + (base + q * sl - e.lo) * e.step;  // eps of cell 0 of line q
    auto block = [&](int m) {
      double* p = xq + N * m;
      return RowBlock{{p, p + r, p + 2 * r, p + 3 * r}, cq + 4 * m, line + 20 * (m - 1)};
    };
    Quad prev[5];
    for (int v = 0; v < 5; ++v) prev[v] = lanesFrom<Quad>(xq + v, r);
    Quad cPrev{};
    int m = 1;
    for (; m <= blocks; m += 4) {
      const double* p = eq0 + m * e.step;
      const long long ls = sl * e.step;
      const double* const ep[4] = {p, p + ls, p + 2 * ls, p + 3 * ls};
      forwardBlock(block(m), ep, e.step, prev, cPrev);
    }
    for (; m <= n; ++m) {
      const Quad eps = lanesFrom<Quad>(eq0 + m * e.step, sl * e.step);
      const Quad f = 1.0 / (eps + eps + 1.0 - cPrev * eps);
      cPrev = eps * f;
      storeLanes(cq + 4 * m, cPrev);
      for (int v = 0; v < 5; ++v) {
        prev[v] = (lanesFrom<Quad>(xq + N * m + v, r) + eps * prev[v]) * f;
        storeLanes(line + 20 * (m - 1) + 4 * v, prev[v]);
      }
    }
    // Back steps from cell n - 1 down; cell n keeps its forward values.
    Quad next[5] = {};
    for (m = n; m > blocks; --m)
      for (int v = 0; v < 5; ++v) {
        Quad val = lanesAt<Quad>(line + 20 * (m - 1) + 4 * v);
        if (m < n) val = val + lanesAt<Quad>(cq + 4 * m) * next[v];
        next[v] = val;
        for (int l = 0; l < 4; ++l) xq[N * m + v + l * r] = val[l];
      }
    m = blocks - 3;
    if (m >= 1 && blocks == n) {
      backBlock<true>(block(m), next);
      m -= 4;
    }
    for (; m >= 1; m -= 4) backBlock<false>(block(m), next);
  }
  if (grouped < nLines)
    for (int m = n - 1; m >= 1; --m)
      backRow<N>(x + N * (base + m + grouped * sl - lo), nLines - grouped, 1, sl,
                 c + static_cast<long long>(m) * nLines + grouped);
}
#endif

// The passes along i, then j, then k over the interior cells of the region's
// current level; a holds N components per cell. afterPass() runs after the
// first and the second pass, so that dummy values derived from the interior
// can follow it.
struct NoUpdate {
  void operator()() const {}
};
// Work on whole planes k of interior cells: before(k) runs before the first
// pass reads plane k, done(k) once its values are final.
struct NoPlaneSteps {
  void before(int) const {}
  void done(int) const {}
};
template <typename Before, typename Done>
struct PlaneCalls {
  Before b;
  Done d;
  void before(int k) const { b(k); }
  void done(int k) const { d(k); }
};
// The single sweep of the passes without anything between them, in steps:
// forwardPlane for the planes k = 1..nk in turn does the i- and j-passes of
// plane k and the forward elimination of the k-lines there (plane k is their
// cell k); backSubstitution then runs the k-lines' back substitution over the
// planes backwards. Every cell takes the steps of the separate passes in
// their order, on the same values. The passes read the values of a plane
// when its step reaches it, those of its dummy cells too.
struct PlaneSweep {
  double* x = nullptr;  // components of cell lo
  long long lo = 0;
  long long di = 0, dij = 0;
  int ni = 0, nj = 0, nk = 0;
  long long plane = 0;
  double* c = nullptr;   // coefficients of the lines of one plane
  double* cK = nullptr;  // k-line coefficients of cell (i, j, m) at cK[(m nj + j - 1) ni + i - 1]
  double* cq = nullptr;    // the i-pass's coefficients of four lines
  double* line = nullptr;  // and their values
};

// The length of scratch the sweep of the region's current level needs.
inline long long planeSweepScratch(const Region& reg) {
  const Level& l = levelOf(reg, reg.curLevel);
  const long long ni = l.icells, nj = l.jcells, nk = l.kcells;
  return std::max((ni + 1) * nj, (nj + 1) * ni) + (nk + 1) * ni * nj + 4 * (ni + 1) + 20 * ni;
}

// The sweep over a of the region's current level, with its coefficients in
// scratch (planeSweepScratch values); the level has cells in every direction.
inline PlaneSweep planeSweep(Region& reg, RealArray& a, double* scratch) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const Strides s = cellStrides(reg, lev);
  PlaneSweep w;
  w.lo = a.lo2();
  w.x = a.at(w.lo);
  w.di = s.di;
  w.dij = s.dij;
  w.ni = l.icells;
  w.nj = l.jcells;
  w.nk = l.kcells;
  w.plane = static_cast<long long>(w.ni) * w.nj;
  w.c = scratch;
  w.cK = scratch + std::max(static_cast<long long>(w.ni + 1) * w.nj, static_cast<long long>(w.nj + 1) * w.ni);
  w.cq = w.cK + (w.nk + 1) * w.plane;
  w.line = w.cq + 4 * (w.ni + 1);
  for (long long q = 0; q < w.plane; ++q) w.cK[q] = 0.0;
  return w;
}

template <int N, typename Coef>
inline void forwardPlane(const PlaneSweep& w, const Coef& coef, int k) {
  const int ni = w.ni, nj = w.nj, nk = w.nk;
  const long long di = w.di, dij = w.dij, plane = w.plane;
#if defined(__AVX__)
  if constexpr (N == 5)
    sweepPlaneRows(w.x, w.lo, linearIndex(0, 1, k, di, dij), ni, nj, di, 1, coef, w.c, w.cq, w.line);
  else
#endif
    sweepPlane<N>(w.x, w.lo, linearIndex(0, 1, k, di, dij), ni, nj, 1, di, 1, coef, w.c);
  sweepPlane<N>(w.x, w.lo, linearIndex(1, 0, k, di, dij), nj, ni, di, 1, 2, coef, w.c);
  for (int j = 1; j <= nj; ++j) {
    const long long base = linearIndex(1, j, 0, di, dij);
    if (k == nk)
      for (int q = 0; q < ni; ++q) endOfLine<N>(w.x, w.lo, base, nk, q, dij, 1, 3, coef);
    const long long row = static_cast<long long>(j - 1) * ni;
    forwardRow<N>(w.x, w.lo, base, k, ni, dij, 1, 3, coef, w.cK + (k - 1) * plane + row, w.cK + k * plane + row);
  }
}

// done(k) once the values of plane k are final, k = nk..1.
template <int N, typename Done>
inline void backSubstitution(const PlaneSweep& w, const Done& done) {
  const int ni = w.ni, nj = w.nj;
  const long long di = w.di, dij = w.dij, plane = w.plane;
  done(w.nk);
  for (int m = w.nk - 1; m >= 1; --m) {
    for (int j = 1; j <= nj; ++j) {
      const double* cm = w.cK + m * plane + static_cast<long long>(j - 1) * ni;
      backRow<N>(w.x + N * (linearIndex(1, j, m, di, dij) - w.lo), ni, dij, 1, cm);
    }
    done(m);
  }
}

// As backSubstitution, row by row: rowDone(k, j) once the values of row j of
// plane k are final, the rows of plane k before those of plane k - 1.
template <int N, typename RowDone>
inline void backSubstitutionRows(const PlaneSweep& w, const RowDone& rowDone) {
  const int ni = w.ni, nj = w.nj;
  const long long di = w.di, dij = w.dij, plane = w.plane;
  for (int j = 1; j <= nj; ++j) rowDone(w.nk, j);
  for (int m = w.nk - 1; m >= 1; --m)
    for (int j = 1; j <= nj; ++j) {
      backRow<N>(w.x + N * (linearIndex(1, j, m, di, dij) - w.lo), ni, dij, 1,
                 w.cK + m * plane + static_cast<long long>(j - 1) * ni);
      rowDone(m, j);
    }
}

template <int N = 5, typename Coef, typename AfterPass = NoUpdate, typename PlaneSteps = NoPlaneSteps>
inline void smoothLevel(Region& reg, RealArray& a, const Coef& coef, RealArray& work1,
                        const AfterPass& afterPass = NoUpdate{}, const PlaneSteps& planes = NoPlaneSteps{}) {
  const int lev = reg.curLevel;
  const Level& l = levelOf(reg, lev);
  const int ni = l.icells, nj = l.jcells, nk = l.kcells;
  if (ni < 1 || nj < 1 || nk < 1) return;
  const Strides s = cellStrides(reg, lev);
  const long long di = s.di, dij = s.dij;
  const long long lo = a.lo2();
  double* x = a.at(lo);

  if constexpr (std::is_same_v<AfterPass, NoUpdate>) {
    const long long need = planeSweepScratch(reg);
    if (static_cast<long long>(work1.size()) < need) work1.allocate(1, need);
    const PlaneSweep w = planeSweep(reg, a, work1.data());
    for (int k = 1; k <= nk; ++k) {
      planes.before(k);
      forwardPlane<N>(w, coef, k);
    }
    backSubstitution<N>(w, [&](int k) { planes.done(k); });
    return;
  }

  for (int k = 1; k <= nk; ++k) planes.before(k);
  double* c = work1.data();

  // Base index: the cell before the first cell of line 0 of a plane.
  for (int k = 1; k <= nk; ++k)  // pass I: lines along i, one per j
    sweepPlane<N>(x, lo, linearIndex(0, 1, k, di, dij), ni, nj, 1, di, 1, coef, c);
  afterPass();
  for (int k = 1; k <= nk; ++k)  // pass J: lines along j, one per i
    sweepPlane<N>(x, lo, linearIndex(1, 0, k, di, dij), nj, ni, di, 1, 2, coef, c);
  afterPass();
  for (int j = 1; j <= nj; ++j)  // pass K: lines along k, one per i
    sweepPlane<N>(x, lo, linearIndex(1, j, 0, di, dij), nk, ni, dij, 1, 3, coef, c);
  for (int k = 1; k <= nk; ++k) planes.done(k);
}

}  // namespace vorn::smoothing
