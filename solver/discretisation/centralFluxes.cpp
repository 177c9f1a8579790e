#include <limits>

#include "CentralFlux.h"
#include "Discretisation.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

// Adds flux f of the face between cells l and u: to u, and taken from l. With
// START, u's residual starts here, as minus its dissipation du.
template <bool START>
inline void addFaceFlux(const double* f, double* ru, double* rl, const double* du) {
  overFiveComponents([&]<typename T>(int m) {
    T r;
    if constexpr (START) r = -lanesAt<T>(du + m);
    else r = lanesAt<T>(ru + m);
    storeLanes(ru + m, r + lanesAt<T>(f + m));
    storeLanes(rl + m, lanesAt<T>(rl + m) - lanesAt<T>(f + m));
  });
}

// Fluxes through the faces between cells c - cellStep and c of one grid line of
// n faces; the faces are consecutive in i, so consecutive faces step one cell
// and one node. The fluxes of several faces are formed at once, one in each
// lane; they are added to the cells face by face, in the order of the line.
// With START (the i-lines of a plane whose residual starts from the
// dissipation diss), the residual of each upper cell starts at its lower face,
// as minus its dissipation, in the same sweep: the lower cell of the first
// face must have started already.
template <bool START>
inline void faceLine(const double* cv, const double* dv, int ndv, const double* s, const double* gs0, long long gsIdx,
                     int gsFlag, double* rhs, long long cellStep, int n, const double* diss = nullptr) {
  auto dissOf = [&](int m) { return START ? diss + 5 * m : diss; };
  using T = Wide;
  constexpr int w = kLanes<T>;
  int m = 0;
  for (; m + w - 1 < n; m += w) {
    const double* a = cv + 5 * (m - cellStep);
    const double* b = cv + 5 * m;
    T qa[5], qb[5];
    for (int c = 0; c < 5; ++c) {
      qa[c] = lanesFrom<T>(a + c, 5);
      qb[c] = lanesFrom<T>(b + c, 5);
    }
    const T pa = lanesFrom<T>(dv + ndv * (m - cellStep) + 4, ndv);
    const T pb = lanesFrom<T>(dv + ndv * m + 4, ndv);
    const double* sv = s + 3 * m;
    T gs;
    for (int l = 0; l < w; ++l) gs[l] = gs0[gsFlag * (gsIdx + m + l)];
    T fp[5];
    centralFaceFlux(qa, qb, pa, pb, lanesFrom<T>(sv, 3), lanesFrom<T>(sv + 1, 3), lanesFrom<T>(sv + 2, 3), gs, fp);
    for (int l = 0; l < w; ++l) {
      const double f[5] = {fp[0][l], fp[1][l], fp[2][l], fp[3][l], fp[4][l]};
      addFaceFlux<START>(f, rhs + 5 * (m + l), rhs + 5 * (m + l - cellStep), dissOf(m + l));
    }
  }
  for (; m < n; ++m) {
    double f[5];
    centralFaceFlux(cv + 5 * (m - cellStep), cv + 5 * m, dv[ndv * (m - cellStep) + 4], dv[ndv * m + 4], s[3 * m],
                    s[3 * m + 1], s[3 * m + 2], gs0[gsFlag * (gsIdx + m)], f);
    addFaceFlux<START>(f, rhs + 5 * m, rhs + 5 * (m - cellStep), dissOf(m));
  }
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

  // With fromDiss the residual of each row starts as minus the dissipation:
  // that of its first cell here, the others' in the sweep of the i-faces.
  for (int j = 1; j <= nj; ++j) {
    const long long c = linearIndex(1, j, k, cs.di, cs.dij);
    double* rhs = lv.rhs.at(c);
    if (fromDiss) {
      const double* diss = lv.diss.at(c);
      const long long nStart = ni >= 2 ? 5 : 5LL * ni;
      for (long long m = 0; m < nStart; ++m) rhs[m] = -diss[m];
    }
    if (ni < 2) continue;
    const long long n = linearIndex(2, j, k, ns.di, ns.dij);
    if (fromDiss)
      faceLine<true>(lv.cv.at(c + 1), lv.dv.at(c + 1), ndv, lv.si.at(n), gsI, n, flag, rhs + 5, 1, ni - 1,
                     lv.diss.at(c + 1));
    else
      faceLine<false>(lv.cv.at(c + 1), lv.dv.at(c + 1), ndv, lv.si.at(n), gsI, n, flag, rhs + 5, 1, ni - 1);
  }
  for (int j = 2; j <= nj; ++j) {
    const long long c = linearIndex(1, j, k, cs.di, cs.dij);
    const long long n = linearIndex(1, j, k, ns.di, ns.dij);
    faceLine<false>(lv.cv.at(c), lv.dv.at(c), ndv, lv.sj.at(n), gsJ, n, flag, lv.rhs.at(c), cs.di, ni);
  }
  if (k >= 2)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      faceLine<false>(lv.cv.at(c), lv.dv.at(c), ndv, lv.sk.at(n), gsK, n, flag, lv.rhs.at(c), cs.dij, ni);
    }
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
