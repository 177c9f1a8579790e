// Artificial dissipation of the central scheme: blended second and fourth
// differences switched by a pressure sensor on the finest level in use,
// second differences with a constant background coefficient on coarse levels.
//
// One sweep over the k-planes adds the faces of all three directions, with i
// innermost, so that the loops run through memory in storage order and each
// cell is read from memory about once; the sensors of a line or plane are kept
// in work1. Each cell receives the contributions of its faces in the same
// order as in a line-by-line sweep of each direction in turn. No dissipation
// passes through the faces of walls (WallFaces.h); the faces of all other
// patches are treated like interior faces.
#include <algorithm>
#include <cmath>

#include "CentralFlux.h"
#include "Discretisation.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "WallFaces.h"

namespace vorn {

namespace {

struct Coefficients {
  double k2b;    // k2 * beta
  double k4b;    // k4 * beta (fine level) or 8 * k4 * beta (coarse levels)
  bool mixed;    // mixed pressure sensor
  double omega;  // its weight of the standard denominator
};

inline double sensor(double pm, double p0, double pp, const Coefficients& c) {
  const double num = std::fabs(pp - 2.0 * p0 + pm);
  const double sum = pp + 2.0 * p0 + pm;
  if (!c.mixed) return num / sum;
  const double den = (1.0 - c.omega) * (std::fabs(pp - p0) + std::fabs(p0 - pm)) + c.omega * sum;
  // Three equal pressures with omega 0: no pressure jump, no sensor.
  return den != 0.0 ? num / den : 0.0;
}

// Sensors of n cells in a row, out[i] from the pressures pm[i], p0[i] and
// pp[i] of the cell's neighbour before, the cell and its neighbour after.
// Without the mixed sensor neighbouring cells share the division.
inline void sensorRow(const double* pm, const double* p0, const double* pp, int n, const Coefficients& c,
                      double* out) {
  using T = Wide;
  constexpr int w = kLanes<T>;
  int i = 0;
  if (!c.mixed)
    for (; i + w - 1 < n; i += w) {
      const T a = lanesAt<T>(pm + i), b = lanesAt<T>(p0 + i), d = lanesAt<T>(pp + i);
      storeLanes(out + i, absolute(d - 2.0 * b + a) / (d + 2.0 * b + a));
    }
  for (; i < n; ++i) out[i] = sensor(pm[i], p0[i], pp[i], c);
}

// Coefficients of one face from its spectral radius lambda and sensor nu:
// eps2 and eps4 on the finest level, eps (in e2) on coarse levels.
struct FaceEps {
  double e2, e4;
};
template <bool COARSE>
inline FaceEps faceEps(double lambda, double nu, const Coefficients& c) {
  if constexpr (COARSE) {
    return {lambda * (c.k2b * nu + c.k4b), 0.0};
  } else {
    const double eps2 = c.k2b * lambda * nu;
    return {eps2, std::max(0.0, c.k4b * lambda - eps2)};
  }
}

// Face between cells a and b = a + st (cell strides; cv and diss with 5
// components per cell) with coefficients eps; the differences reach one
// cell further on each side.
template <bool COARSE>
inline void faceDissipation(const double* cv, double* diss, long long a, long long st, FaceEps eps) {
  const double* wl = cv + 5 * (a - st);
  const double* w0 = cv + 5 * a;
  const double* w1 = cv + 5 * (a + st);
  const double* w2 = cv + 5 * (a + 2 * st);
  double* d0 = diss + 5 * a;
  double* d1 = diss + 5 * (a + st);
  // Components 0-1 and 2-3 as pairs, 4 alone.
  auto add = [&]<typename T>(int m, T dd) {
    storeLanes(d0 + m, lanesAt<T>(d0 + m) + dd);
    storeLanes(d1 + m, lanesAt<T>(d1 + m) - dd);
  };
  if constexpr (COARSE) {
    auto part = [&]<typename T>(int m) { add(m, eps.e2 * (lanesAt<T>(w1 + m) - lanesAt<T>(w0 + m))); };
    overFiveComponents(part);
  } else {
    auto part = [&]<typename T>(int m) {
      const T d1w = lanesAt<T>(w1 + m) - lanesAt<T>(w0 + m);
      add(m, eps.e2 * d1w - eps.e4 * (lanesAt<T>(w2 + m) - 3.0 * d1w - lanesAt<T>(wl + m)));
    };
    overFiveComponents(part);
  }
}

// The faces between cells c0 + i and c0 + i + st for i = lo - 1..hi - 1 (a
// row of faces across a j- or k-line) with the coefficients e2[i], e4[i].
// With 256-bit vectors, four neighbouring faces at a time: their cells' twenty
// values as five quads, each lane with the coefficients of its own face.
template <bool COARSE>
inline void faceRowDissipation(const double* cv, double* diss, long long c0, long long st, const double* e2,
                               const double* e4, int lo, int hi) {
  int i = lo - 1;
#if defined(__AVX__)
  for (; i + 3 < hi; i += 4) {
    const double* w0 = cv + 5 * (c0 + i);
    double* d0 = diss + 5 * (c0 + i);
    overCellQuads([&](int t, Quad a2, Quad a4) {
      const double* x0 = w0 + 4 * t;
      const Quad d1w = lanesAt<Quad>(x0 + 5 * st) - lanesAt<Quad>(x0);
      Quad dd;
      if constexpr (COARSE) {
        dd = a2 * d1w;
      } else {
        dd = a2 * d1w - a4 * (lanesAt<Quad>(x0 + 10 * st) - 3.0 * d1w - lanesAt<Quad>(x0 - 5 * st));
      }
      double* y0 = d0 + 4 * t;
      storeLanes(y0, lanesAt<Quad>(y0) + dd);
      storeLanes(y0 + 5 * st, lanesAt<Quad>(y0 + 5 * st) - dd);
    }, lanesAt<Quad>(e2 + i), lanesAt<Quad>(e4 + i));
  }
#endif
  for (; i < hi; ++i) faceDissipation<COARSE>(cv, diss, c0 + i, st, FaceEps{e2[i], e4[i]});
}

// The five values of a cell: the first four as lanes, then the fifth.
struct Five {
  Four head;
  double last;
};
inline Five fiveAt(const double* p) { return {lanesAt<Four>(p), p[4]}; }
inline void store(double* p, const Five& v) {
  storeLanes(p, v.head);
  p[4] = v.last;
}
inline Five operator+(const Five& a, const Five& b) { return {a.head + b.head, a.last + b.last}; }
inline Five operator-(const Five& a, const Five& b) { return {a.head - b.head, a.last - b.last}; }
inline Five operator*(double s, const Five& a) { return {s * a.head, s * a.last}; }

// Face spectral radius from the radii (d = line direction, e, f the others).
inline double faceRadius(const double* sa, const double* sb, int d, int e, int f) {
  return 0.5 * ((sa[d] + sb[d]) + std::max(sa[e] + sb[e], sa[f] + sb[f]));
}

// The dissipative flux of faceDissipation from the values of the four cells
// wl, w0, w1, w2 along the line.
template <bool COARSE>
inline Five faceFlux(const Five& wl, const Five& w0, const Five& w1, const Five& w2, FaceEps eps) {
  if constexpr (COARSE) {
    return eps.e2 * (w1 - w0);
  } else {
    const Five d1w = w1 - w0;
    return eps.e2 * d1w - eps.e4 * (w2 - 3.0 * d1w - wl);
  }
}

// The coefficients of the n faces i = 0..n-1 of a line between cells a + i
// and a + i + st into e2[i], e4[i], from the radii srad (three per cell; d
// the line direction, e, f the others) and the sensors wa[i], wb[i] of the
// two cells: faceEps(faceRadius(...), max(wa[i], wb[i])) of each face, four
// faces at a time in lanes with 256-bit vectors.
template <bool COARSE>
inline void lineEps(const double* srad, long long a, long long st, int d, int e, int f, const double* wa,
                    const double* wb, int n, const Coefficients& c, double* e2, double* e4) {
  int i = 0;
#if defined(__AVX__)
  const Quad zero{};
  for (; i + 3 < n; i += 4) {
    // Sums of the radii of the two cells, (x0 y0 z0 x1), (y1 z1 x2 y2),
    // (z2 x3 y3 z3), sorted into the lanes of each direction.
    const double* pa = srad + 3 * (a + i);
    const double* pb = srad + 3 * (a + i + st);
    const Quad t0 = lanesAt<Quad>(pa) + lanesAt<Quad>(pb);
    const Quad t1 = lanesAt<Quad>(pa + 4) + lanesAt<Quad>(pb + 4);
    const Quad t2 = lanesAt<Quad>(pa + 8) + lanesAt<Quad>(pb + 8);
    Quad sum[3];
    triplesOf(t0, t1, t2, sum);
    const Quad se = sum[e], sf = sum[f];
    const Quad lambda = 0.5 * (sum[d] + (se < sf ? sf : se));
    const Quad na = lanesAt<Quad>(wa + i), nb = lanesAt<Quad>(wb + i);
    const Quad nu = na < nb ? nb : na;
    if constexpr (COARSE) {
      storeLanes(e2 + i, lambda * (c.k2b * nu + c.k4b));
    } else {
      const Quad eps2 = c.k2b * lambda * nu;
      const Quad x = c.k4b * lambda - eps2;
      storeLanes(e2 + i, eps2);
      storeLanes(e4 + i, zero < x ? x : zero);
    }
  }
#endif
  for (; i < n; ++i) {
    const FaceEps eps =
        faceEps<COARSE>(faceRadius(srad + 3 * (a + i), srad + 3 * (a + i + st), d, e, f), std::max(wa[i], wb[i]), c);
    e2[i] = eps.e2;
    e4[i] = eps.e4;
  }
}

// The i-faces 0..ni of the line of cells c0..c0+ni+1 (interior cells 1..ni)
// with the coefficients e2, e4 of each face; the faces 0 and ni when not
// closed. Each interior cell's diss stays in registers from its start
// (start0(d): cleared, kept or scaled) through its lower and upper face, then
// is stored once.
template <bool COARSE, typename Start>
inline void iLine(const double* cv, double* diss, const double* e2, const double* e4, long long c0, int ni,
                  bool closedLow, bool closedHigh, const Start& start0) {
  auto dd = [&](long long a, int l) {
    const double* q = cv + 5 * a;
    return faceFlux<COARSE>(fiveAt(q - 5), fiveAt(q), fiveAt(q + 5), fiveAt(q + 10), FaceEps{e2[l], e4[l]});
  };
  // Face 0 between the dummy cell c0 and cell 1.
  Five v = start0(diss + 5 * (c0 + 1));
  if (!closedLow) {
    const Five d = dd(c0, 0);
    store(diss + 5 * c0, fiveAt(diss + 5 * c0) + d);
    v = v - d;
  }
  for (int l = 1; l < ni; ++l) {
    const long long a = c0 + l;
    const Five d = dd(a, l);
    store(diss + 5 * a, v + d);
    v = start0(diss + 5 * (a + 1)) - d;
  }
  // Face ni between cell ni and the dummy cell ni + 1.
  const long long a = c0 + ni;
  if (!closedHigh) {
    const Five d = dd(a, ni);
    store(diss + 5 * a, v + d);
    store(diss + 5 * (a + 1), fiveAt(diss + 5 * (a + 1)) - d);
  } else {
    store(diss + 5 * a, v);
  }
}

// Calls open(lo, hi) for each run of faces i = lo..hi (within 1..ni) of a row
// of boundary faces of block face `face` (3 to 6) at the fixed in-face index
// `fixed` (k on faces 3 and 4, j on 5 and 6) through which dissipation
// passes: as onClosedWall decides face by face, the first patch that covers
// a face decides, but the patches are scanned once for each run, not for
// each face.
template <typename F>
inline void forOpenRuns(const Region& reg, const Level& lv, int face, int fixed, int ni, F&& open) {
  const int n = std::min(reg.nPatches, static_cast<int>(lv.patch.size()));
  const bool iFirst = face >= 5;
  for (int i = 1; i <= ni;) {
    // The first patch that covers face i, and the last face up to which the
    // same patch stays first.
    const Patch* cover = nullptr;
    int end = ni;
    for (int p = 1; p <= n && cover == nullptr; ++p) {
      const Patch& pa = patchOf(lv, p);
      if (pa.face != face || fixed < (iFirst ? pa.beg2 : pa.beg1) || fixed > (iFirst ? pa.end2 : pa.end1)) continue;
      const int lo = iFirst ? pa.beg1 : pa.beg2, hi = iFirst ? pa.end1 : pa.end2;
      if (i >= lo && i <= hi) {
        cover = &pa;
        end = std::min(end, hi);
      } else if (lo > i) {
        end = std::min(end, lo - 1);
      }
    }
    if (!isClosedWall(cover != nullptr ? cover->bcType : 0)) open(i, end);
    i = end + 1;
  }
}

// Nothing to do when a plane of diss is complete.
struct NoPlaneDone {
  void operator()(int) const {}
};

// planeDone(l) runs as soon as plane l's diss is complete, before the sweep
// reads or writes plane l + 2.
template <bool COARSE, typename PlaneDone = NoPlaneDone>
void dissipationKernel(Global& g, Region& reg, const Coefficients& coef, const DissStart& start,
                       const PlaneDone& planeDone = NoPlaneDone{}) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  if (ni < 1 || nj < 1 || nk < 1) return;
  const Strides cs = cellStrides(reg, lev);
  const long long di = cs.di, dij = cs.dij;
  const long long plane = static_cast<long long>(ni) * nj;

  // Sensor scratch: one i-line, the j-line sensors of one plane (rows
  // 0..nj+1) and the k-line sensors of two planes; then the face
  // coefficients of one line and the pressures of three planes.
  const long long lineSize = ni + 2, jSize = static_cast<long long>(ni) * (nj + 2);
  const long long need = centralDissipationScratch(reg, lv);
  if (static_cast<long long>(g.work1.size()) < need) {
    g.work1Size = static_cast<int>(need);
    g.work1.allocate(1, need);
  }
  double* wi = g.work1.data();
  double* wj = wi + lineSize;
  double* wk[2] = {wj + jSize, wj + jSize + plane};
  // The coefficients of the faces of one line.
  double* e2 = wk[1] + plane;
  double* e4 = e2 + lineSize;
  // The pressures of three planes, dummy cells included, one value per cell.
  double* pw = e4 + lineSize;

  // Pointers to linear cell index 0 (a dummy cell); cells are addressed by
  // their linear index from there.
  const double* cv = lv.cv.at(0);
  double* diss = lv.diss.at(0);
  const double* srad = lv.srad.at(0);
  const int ndv = static_cast<int>(lv.dv.stride());
  const double* p = lv.dv.at(0) + 4;

  // The sensors read the pressures of plane q (dummy planes included) from a
  // copy of the whole plane in slot (q - first plane) mod 3, contiguous like
  // the cells: pressureOf(q, c) points to that of cell c of plane q. Each
  // plane is copied once, when the sweep first needs it.
  const Box all = cellRangeWithDummies(reg, lev);
  auto planeStart = [&](int q) { return linearIndex(all.ibeg, all.jbeg, q, di, dij); };
  auto pressureOf = [&](int q, long long c) { return pw + ((q - all.kbeg) % 3) * dij + (c - planeStart(q)); };
  auto copyPressures = [&](int q) {
    const double* from = p + ndv * planeStart(q);
    double* to = pressureOf(q, planeStart(q));
    constexpr int w = kLanes<Wide>;
    long long c = 0;
    for (; c + w - 1 < dij; c += w) storeLanes(to + c, lanesFrom<Wide>(from + ndv * c, ndv));
    for (; c < dij; ++c) to[c] = from[ndv * c];
  };

  // k-line sensors of plane l (0..nk+1): cell (i, j) at w[(j - 1) * ni + i - 1].
  auto kSensors = [&](int l, double* w) {
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, l, di, dij);
      sensorRow(pressureOf(l - 1, c - dij), pressureOf(l, c), pressureOf(l + 1, c + dij), ni, coef,
                w + static_cast<long long>(j - 1) * ni);
    }
  };

  // The planes are swept one after the other, each cell receiving its faces in
  // the order i, j, k (lower face before upper face in each direction): step k
  // adds the i- and j-faces of plane k, then the k-faces between planes k - 1
  // and k, which complete plane k - 1. The planes a step reads stay in the
  // cache for the next.
  for (int q = -1; q <= 1; ++q) copyPressures(q);
  kSensors(0, wk[0]);
  for (int k = 1; k <= nk + 1; ++k) {
    copyPressures(k + 1);
    if (k <= nk) {
      // i-lines: cells 0..ni+1 of the line carry a sensor, faces 0..ni.
      for (int j = 1; j <= nj; ++j) {
        const long long c0 = linearIndex(0, j, k, di, dij);
        const double* pc = pressureOf(k, c0);
        sensorRow(pc - 1, pc, pc + 1, ni + 2, coef, wi);
        const bool closedLow = onClosedWall(reg, lv, 1, 1, j, k), closedHigh = onClosedWall(reg, lv, 2, ni, j, k);
        lineEps<COARSE>(srad, c0, 1, 0, 1, 2, wi, wi + 1, ni + 1, coef, e2, e4);
        switch (start.kind) {
          case DissStart::Clear:
            iLine<COARSE>(cv, diss, e2, e4, c0, ni, closedLow, closedHigh, [](const double*) { return Five{}; });
            break;
          case DissStart::Scale:
            iLine<COARSE>(cv, diss, e2, e4, c0, ni, closedLow, closedHigh,
                          [&](const double* d) { return start.keep * fiveAt(d); });
            break;
          case DissStart::Add:
            iLine<COARSE>(cv, diss, e2, e4, c0, ni, closedLow, closedHigh, fiveAt);
            break;
        }
      }

      // j-lines: sensor of cell (i, l) at wj[l * ni + i - 1], l = 0..nj+1.
      for (int l = 0; l <= nj + 1; ++l) {
        const double* pc = pressureOf(k, linearIndex(1, l, k, di, dij));
        sensorRow(pc - di, pc, pc + di, ni, coef, wj + static_cast<long long>(l) * ni);
      }
      for (int l = 0; l <= nj; ++l) {
        const long long c0 = linearIndex(1, l, k, di, dij);
        const double* wa = wj + static_cast<long long>(l) * ni;
        const double* wb = wa + ni;
        lineEps<COARSE>(srad, c0, di, 1, 0, 2, wa, wb, ni, coef, e2, e4);
        auto faces = [&](int lo, int hi) {
          faceRowDissipation<COARSE>(cv, diss, c0, di, e2, e4, lo, hi);
        };
        if (l == 0 || l == nj) forOpenRuns(reg, lv, l == 0 ? 3 : 4, k, ni, faces);
        else faces(1, ni);
      }
    }

    // k-faces between planes l = k - 1 and k.
    const int l = k - 1;
    double* wa = wk[l & 1];
    double* wb = wk[k & 1];
    kSensors(k, wb);
    for (int j = 1; j <= nj; ++j) {
      const long long c0 = linearIndex(1, j, l, di, dij);
      const long long row = static_cast<long long>(j - 1) * ni;
      lineEps<COARSE>(srad, c0, dij, 2, 0, 1, wa + row, wb + row, ni, coef, e2, e4);
      auto faces = [&](int lo, int hi) {
        faceRowDissipation<COARSE>(cv, diss, c0, dij, e2, e4, lo, hi);
      };
      if (l == 0 || l == nk) forOpenRuns(reg, lv, l == 0 ? 5 : 6, j, ni, faces);
      else faces(1, ni);
    }
    if (l >= 1) planeDone(l);
  }
}

}  // namespace

long long centralDissipationScratch(const Region& reg, const Level& lv) {
  const long long ni = lv.icells, nj = lv.jcells, nd = reg.dumcells;
  return (ni + 2) + ni * (nj + 2) + 2 * ni * nj + 2 * (ni + 2) + 3 * (ni + 2 * nd) * (nj + 2 * nd);
}

namespace {

// Coefficients of the finest level in use and of the coarse levels.
Coefficients fineCoefficients(const Region& reg) {
  const double beta = reg.beta[static_cast<std::size_t>(reg.stage - 1)];
  return {reg.k2 * beta, reg.k4 * beta, reg.pswitch != PSWITCH_STANDARD, reg.pswOmega};
}

Coefficients coarseCoefficients(const Region& reg) {
  const double beta = reg.beta[static_cast<std::size_t>(reg.stage - 1)];
  return {reg.k2 * beta, coarseDissipationCoefficient(reg) * beta, false, 1.0};
}

}  // namespace

void centralDissipation(Global& g, Region& reg, const DissStart& start) {
  dissipationKernel<false>(g, reg, fineCoefficients(reg), start);
}

void centralDissipationCoarse(Global& g, Region& reg, const DissStart& start) {
  dissipationKernel<true>(g, reg, coarseCoefficients(reg), start);
}

// The flux step of plane l runs one plane behind the dissipation, while the
// state of planes l - 1 and l is still in the cache; every cell receives the
// same terms in the same order as from the two sweeps one after the other.
void centralDissipationFluxes(Global& g, Region& reg, const DissStart& start, bool coarse) {
  auto fluxPlane = [&](int l) { centralFluxPlane(reg, l, true); };
  if (coarse) dissipationKernel<true>(g, reg, coarseCoefficients(reg), start, fluxPlane);
  else dissipationKernel<false>(g, reg, fineCoefficients(reg), start, fluxPlane);
  centralBoundaryFluxes(g, reg);
}

void centralDissipationFluxes(Global& g, Region& reg, const DissStart& start, bool coarse,
                              const PlaneDone& planeDone) {
  // As in centralFluxes(g, reg, true, planeDone).
  auto fluxPlane = [&](int l) { centralFluxStep(g, reg, l, true, planeDone); };
  if (coarse) dissipationKernel<true>(g, reg, coarseCoefficients(reg), start, fluxPlane);
  else dissipationKernel<false>(g, reg, fineCoefficients(reg), start, fluxPlane);
}

void centralDissipation(Global& g, Region& reg) { centralDissipation(g, reg, DissStart{}); }

void centralDissipationCoarse(Global& g, Region& reg) { centralDissipationCoarse(g, reg, DissStart{}); }

}  // namespace vorn
