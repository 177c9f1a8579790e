#include <limits>

#include "CentralFlux.h"
#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

using T = Wide;
constexpr int kW = kLanes<T>;

// Grid speeds of the faces of a line: face m's at gs[m * step] (step 0: one
// value for all faces).
struct LineSpeeds {
  const double* gs;
  long long step;
  T lanes(int m) const { return step != 0 ? lanesAt<T>(gs + m) : lanesOf<T>(gs[0]); }
  double at(int m) const { return gs[m * step]; }
};

// Fluxes of the kW faces m..m+kW-1 of a line, one face in each lane, from the
// cells below (qa, pa) and above (qb, pb) as lanes.
inline void faceLanes(const T* qa, const T* qb, T pa, T pb, const double* s, const LineSpeeds& gs, int m, T* fp) {
  T sv[3];
  lanesOfTriples(s + 3 * m, sv);
  centralFaceFlux(qa, qb, pa, pb, sv[0], sv[1], sv[2], gs.lanes(m), fp);
}

// The last lane of prev, then the lanes of cur but its last.
inline T shiftInLane(T prev, T cur) {
#if defined(__AVX__)
  return __builtin_shufflevector(prev, cur, 3, 4, 5, 6);
#else
  return __builtin_shufflevector(prev, cur, 1, 2);
#endif
}

// Calls f(l, head, last) for each face l of the lanes fp: head holds the
// face's first four flux values (kLanes<T> == 4) and last its fifth; with
// narrower lanes f(l, values) gets the five values.
template <typename F>
inline void forEachFaceOf(const T* fp, F&& f) {
#if defined(__AVX__)
  Quad head[4];
  transposeLanes(fp, head);
  for (int l = 0; l < 4; ++l) f(l, head[l], fp[4][l]);
#else
  for (int l = 0; l < kW; ++l) {
    const double v[5] = {fp[0][l], fp[1][l], fp[2][l], fp[3][l], fp[4][l]};
    f(l, v);
  }
#endif
}

// Fluxes through the faces between cells c - cellStep and c of one grid line of
// n faces; the faces are consecutive in i, so consecutive faces step one cell
// and one node. The fluxes of several faces are formed at once, one in each
// lane; they are added to the cells face by face, in the order of the line:
// to the upper cell, then taken from the lower.
inline void faceLine(const double* cv, const double* dv, int ndv, const double* s, const LineSpeeds& gs, double* rhs,
                     long long cellStep, int n) {
  auto add = [&](const double* f, double* ru, double* rl) {
    overFiveComponents([&]<typename U>(int m) {
      storeLanes(ru + m, lanesAt<U>(ru + m) + lanesAt<U>(f + m));
      storeLanes(rl + m, lanesAt<U>(rl + m) - lanesAt<U>(f + m));
    });
  };
  int m = 0;
  for (; m + kW - 1 < n; m += kW) {
    T qa[5], qb[5], fp[5];
    lanesOfCells(cv + 5 * (m - cellStep), qa);
    lanesOfCells(cv + 5 * m, qb);
    const T pa = lanesFrom<T>(dv + ndv * (m - cellStep) + 4, ndv);
    const T pb = lanesFrom<T>(dv + ndv * m + 4, ndv);
    faceLanes(qa, qb, pa, pb, s, gs, m, fp);
#if defined(__AVX__)
    forEachFaceOf(fp, [&](int l, Quad head, double last) {
      double* ru = rhs + 5 * (m + l);
      double* rl = ru - 5 * cellStep;
      storeLanes(ru, lanesAt<Quad>(ru) + head);
      ru[4] = ru[4] + last;
      storeLanes(rl, lanesAt<Quad>(rl) - head);
      rl[4] = rl[4] - last;
    });
#else
    forEachFaceOf(fp, [&](int l, const double* f) { add(f, rhs + 5 * (m + l), rhs + 5 * (m + l - cellStep)); });
#endif
  }
  for (; m < n; ++m) {
    double f[5];
    centralFaceFlux(cv + 5 * (m - cellStep), cv + 5 * m, dv[ndv * (m - cellStep) + 4], dv[ndv * m + 4], s[3 * m],
                    s[3 * m + 1], s[3 * m + 2], gs.at(m), f);
    add(f, rhs + 5 * m, rhs + 5 * (m - cellStep));
  }
}

// The j-faces between the cells 0..n-1 of a row (at cv) and the row above
// (dj cells on), and the k-faces between the row and the one below it in the
// plane before (dk cells back), in one pass: each cell of the row takes its
// upper j-face, then its lower k-face, and is stored once; the row above
// takes the j-faces as its lower ones, the row of the plane before the
// k-faces as its upper ones. The row's cells are loaded as lanes once for
// both faces.
inline void jkLine(const double* cv, const double* dv, int ndv, const double* sj, const LineSpeeds& gsj,
                   const double* sk, const LineSpeeds& gsk, double* rhs, long long dj, long long dk, int n) {
#if defined(__AVX__)
  int m = 0;
  for (; m + kW - 1 < n; m += kW) {
    T q0[5], qj[5], qk[5], fj[5], fk[5];
    lanesOfCells(cv + 5 * m, q0);
    lanesOfCells(cv + 5 * (m + dj), qj);
    lanesOfCells(cv + 5 * (m - dk), qk);
    const T p0 = lanesFrom<T>(dv + ndv * m + 4, ndv);
    const T pj = lanesFrom<T>(dv + ndv * (m + dj) + 4, ndv);
    const T pk = lanesFrom<T>(dv + ndv * (m - dk) + 4, ndv);
    faceLanes(q0, qj, p0, pj, sj, gsj, m, fj);
    faceLanes(qk, q0, pk, p0, sk, gsk, m, fk);
    Quad hj[4], hk[4];
    transposeLanes(fj, hj);
    transposeLanes(fk, hk);
    for (int l = 0; l < 4; ++l) {
      double* r = rhs + 5 * (m + l);
      double* ra = r + 5 * dj;
      double* rb = r - 5 * dk;
      storeLanes(r, (lanesAt<Quad>(r) - hj[l]) + hk[l]);
      r[4] = (r[4] - fj[4][l]) + fk[4][l];
      storeLanes(ra, lanesAt<Quad>(ra) + hj[l]);
      ra[4] = ra[4] + fj[4][l];
      storeLanes(rb, lanesAt<Quad>(rb) - hk[l]);
      rb[4] = rb[4] - fk[4][l];
    }
  }
  for (; m < n; ++m) {
    double f[5], h[5];
    centralFaceFlux(cv + 5 * m, cv + 5 * (m + dj), dv[ndv * m + 4], dv[ndv * (m + dj) + 4], sj[3 * m],
                    sj[3 * m + 1], sj[3 * m + 2], gsj.at(m), f);
    centralFaceFlux(cv + 5 * (m - dk), cv + 5 * m, dv[ndv * (m - dk) + 4], dv[ndv * m + 4], sk[3 * m],
                    sk[3 * m + 1], sk[3 * m + 2], gsk.at(m), h);
    double* r = rhs + 5 * m;
    double* ra = r + 5 * dj;
    double* rb = r - 5 * dk;
    for (int c = 0; c < 5; ++c) {
      r[c] = (r[c] - f[c]) + h[c];
      ra[c] = ra[c] + f[c];
      rb[c] = rb[c] - h[c];
    }
  }
#else
  faceLine(cv + 5 * dj, dv + ndv * dj, ndv, sj, gsj, rhs + 5 * dj, dj, n);
  faceLine(cv, dv, ndv, sk, gsk, rhs, dk, n);
#endif
}

// The residual of the n + 1 cells 0..n of an i-line whose residual starts from
// the dissipation diss: each cell's -diss, plus the flux of its lower face,
// minus that of its upper face, for the faces m = 1..n between cells m - 1 and
// m. Each cell's running value stays in registers until its upper face is
// added, and is stored once. The faces' fluxes are formed several at a time,
// each cell's values as lanes once: the cells above one group of faces are
// those below the next, shifted by one lane.
inline void startLine(const double* cv, const double* dv, int ndv, const double* s, const LineSpeeds& gs, double* rhs,
                      const double* diss, int n) {
  // Running value of the cell below the next face: four values and the fifth.
  Four head = -lanesAt<Four>(diss);
  double last = -diss[4];
  auto face = [&](int m, Four fHead, double fLast) {
    double* r = rhs + 5 * (m - 1);
    storeLanes(r, head - fHead);
    r[4] = last - fLast;
    const double* d = diss + 5 * m;
    head = -lanesAt<Four>(d) + fHead;
    last = -d[4] + fLast;
  };
  int m = 1;
  if (m + kW - 1 <= n) {
    T qa[5], qb[5], fp[5];
    lanesOfCells(cv + 5 * (m - 1), qa);
    lanesOfCells(cv + 5 * m, qb);
    T pa = lanesFrom<T>(dv + ndv * (m - 1) + 4, ndv);
    T pb = lanesFrom<T>(dv + ndv * m + 4, ndv);
    for (;;) {
      faceLanes(qa, qb, pa, pb, s, gs, m, fp);
#if defined(__AVX__)
      forEachFaceOf(fp, [&](int l, Quad fHead, double fLast) { face(m + l, fHead, fLast); });
#else
      forEachFaceOf(fp, [&](int l, const double* f) { face(m + l, lanesAt<Four>(f), f[4]); });
#endif
      m += kW;
      if (m + kW - 1 > n) break;
      // The next group's lower cells: the last upper cell of this group and
      // the first upper cells of the next.
      T next[5];
      lanesOfCells(cv + 5 * m, next);
      const T pn = lanesFrom<T>(dv + ndv * m + 4, ndv);
      for (int c = 0; c < 5; ++c) {
        qa[c] = shiftInLane(qb[c], next[c]);
        qb[c] = next[c];
      }
      pa = shiftInLane(pb, pn);
      pb = pn;
    }
  }
  for (; m <= n; ++m) {
    double f[5];
    centralFaceFlux(cv + 5 * (m - 1), cv + 5 * m, dv[ndv * (m - 1) + 4], dv[ndv * m + 4], s[3 * m], s[3 * m + 1],
                    s[3 * m + 2], gs.at(m), f);
    face(m, lanesAt<Four>(f), f[4]);
  }
  double* r = rhs + 5 * n;
  storeLanes(r, head);
  r[4] = last;
}

}  // namespace

void centralFluxes(Global& g, Region& reg) { centralFluxes(g, reg, false); }

void centralFluxPlane(Region& reg, int k, bool fromDiss) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const int ndv = static_cast<int>(lv.dv.stride());
  const int flag = lv.gridSpeedFlag;
  const double* gsI = lv.gridSpeedI.at(0);
  const double* gsJ = lv.gridSpeedJ.at(0);
  const double* gsK = lv.gridSpeedK.at(0);

  auto speeds = [&](const double* gs, long long node) { return LineSpeeds{gs + flag * node, flag}; };

  // With fromDiss the residual of each row starts as minus the dissipation,
  // in the sweep of its i-faces.
  for (int j = 1; j <= nj; ++j) {
    const long long c = linearIndex(1, j, k, cs.di, cs.dij);
    const long long n = linearIndex(1, j, k, ns.di, ns.dij);
    if (fromDiss && ni >= 1)
      startLine(lv.cv.at(c), lv.dv.at(c), ndv, lv.si.at(n), speeds(gsI, n), lv.rhs.at(c), lv.diss.at(c), ni - 1);
    else if (!fromDiss && ni >= 2)
      faceLine(lv.cv.at(c + 1), lv.dv.at(c + 1), ndv, lv.si.at(n + 1), speeds(gsI, n + 1), lv.rhs.at(c + 1), 1,
               ni - 1);
  }
  // Row j - 1 has its j-faces once those between rows j - 1 and j are added:
  // its k-faces follow in the same pass.
  auto kFaces = [&](int j) {
    const long long c = linearIndex(1, j, k, cs.di, cs.dij);
    const long long n = linearIndex(1, j, k, ns.di, ns.dij);
    faceLine(lv.cv.at(c), lv.dv.at(c), ndv, lv.sk.at(n), speeds(gsK, n), lv.rhs.at(c), cs.dij, ni);
  };
  for (int j = 2; j <= nj; ++j) {
    const long long c = linearIndex(1, j, k, cs.di, cs.dij);
    const long long n = linearIndex(1, j, k, ns.di, ns.dij);
    if (k >= 2) {
      const long long cb = c - cs.di, nb = n - ns.di;
      jkLine(lv.cv.at(cb), lv.dv.at(cb), ndv, lv.sj.at(n), speeds(gsJ, n), lv.sk.at(nb), speeds(gsK, nb),
             lv.rhs.at(cb), cs.di, cs.dij, ni);
    } else {
      faceLine(lv.cv.at(c), lv.dv.at(c), ndv, lv.sj.at(n), speeds(gsJ, n), lv.rhs.at(c), cs.di, ni);
    }
  }
  if (k >= 2 && nj >= 1) kFaces(nj);
}

namespace {

void boundaryFluxes(Global& g, Region& reg, int kFirst, int kLast) {
  for (Patch& p : levelOf(reg, reg.curLevel).patch) {
    switch (patchType(p.bcType).flux) {
      case FaceFlux::WallPressure:
        wallPatchFluxes(g, reg, p, kFirst, kLast);
        break;
      case FaceFlux::None:
        break;
      case FaceFlux::DummyCells:
        centralPatchFluxes(g, reg, p, kFirst, kLast);
        break;
    }
  }
}

}  // namespace

void centralBoundaryFluxes(Global& g, Region& reg) {
  boundaryFluxes(g, reg, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void centralBoundaryFluxes(Global& g, Region& reg, int k) { boundaryFluxes(g, reg, k, k); }

void centralFluxes(Global& g, Region& reg, bool fromDiss) {
  // The planes are swept one after the other, each cell receiving its faces in
  // the order i, j, k (lower face before upper face in each direction): step k
  // starts the residual of plane k from diss when asked, adds the i-faces
  // between (i-1, j, k) and (i, j, k), i = 2..ni, the j-faces between
  // (i, j-1, k) and (i, j, k), j = 2..nj, then the k-faces between planes k - 1
  // and k, which complete plane k - 1.
  const int nk = levelOf(reg, reg.curLevel).kcells;
  for (int k = 1; k <= nk; ++k) centralFluxPlane(reg, k, fromDiss);
  centralBoundaryFluxes(g, reg);
}

void centralFluxStep(Global& g, Region& reg, int k, bool fromDiss, const PlaneDone& planeDone) {
  // A cell's patch fluxes still come after all its interior faces and in the
  // order of the patches.
  const int nk = levelOf(reg, reg.curLevel).kcells;
  centralFluxPlane(reg, k, fromDiss);
  for (int l = k - 1; l <= k; ++l) {
    if (l < 1 || (l == k && k < nk)) continue;
    centralBoundaryFluxes(g, reg, l);
    planeDone(l);
  }
}

void centralFluxes(Global& g, Region& reg, bool fromDiss, const PlaneDone& planeDone) {
  const int nk = levelOf(reg, reg.curLevel).kcells;
  for (int k = 1; k <= nk; ++k) centralFluxStep(g, reg, k, fromDiss, planeDone);
}

}  // namespace vorn
