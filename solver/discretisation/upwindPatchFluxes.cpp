#include <utility>

#include "FaceLoops.h"
#include "UpwindKernels.h"

namespace vorn {

void upwindPatchFluxes(Global& g, Region& reg, Patch& p, int order) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box box = patchCellRange(reg, p, lev);
  const Step st = faceStep(p);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const auto gas = disc::viewOf(std::as_const(l.gasProps));
  const auto rhs = disc::viewOf(l.rhs);
  const long long gpc1 = l.gasPerCell[0], gpc2 = l.gasPerCell[1];
  const long long gsFlag = l.gridSpeedFlag;

  // Inward step as linear cell and node offsets. On faces 2, 4, 6 the face of
  // a boundary cell lies one node further out and the stored vector points
  // into the region, so vector and grid speed change sign.
  const long long cellStep = st.di + static_cast<long long>(st.dj) * cs.di + static_cast<long long>(st.dk) * cs.dij;
  const long long nodeStep = st.di + static_cast<long long>(st.dj) * ns.di + static_cast<long long>(st.dk) * ns.dij;
  const bool upper = p.face == 2 || p.face == 4 || p.face == 6;
  const double sigma = upper ? -1.0 : 1.0;
  const long long nodeShift = upper ? -nodeStep : 0;
  const RealArray& faceVec = p.face <= 2 ? l.si : (p.face <= 4 ? l.sj : l.sk);
  const RealArray& speed = p.face <= 2 ? l.gridSpeedI : (p.face <= 4 ? l.gridSpeedJ : l.gridSpeedK);
  const auto sv = disc::viewOf(faceVec);
  const auto gv = disc::viewOf(speed);

  disc::LimiterThresholds factors{};
  const auto limH3 = disc::viewOf(p.face <= 2 ? l.limVolI : (p.face <= 4 ? l.limVolJ : l.limVolK));
  if (order == ORDER_SECOND) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  // Second order: the states of a face are reconstructed from the four cells
  // around it along the inward direction; the reconstruction is its own
  // mirror image, so this is also the result along the index direction.
  for (int k = box.kbeg; k <= box.kend; ++k) {
    for (int j = box.jbeg; j <= box.jend; ++j) {
      long long b = linearIndex(box.ibeg, j, k, cs.di, cs.dij);
      long long node = linearIndex(box.ibeg, j, k, ns.di, ns.dij) + nodeShift;
      for (int i = box.ibeg; i <= box.iend; ++i, ++b, ++node) {
        const long long a = b - cellStep;  // first dummy layer
        disc::FluxSide left, right;
        if (order == ORDER_SECOND) {
          const long long a2 = a - cellStep, b2 = b + cellStep;
          const disc::LimiterThresholds e = disc::faceThresholds(factors, limH3.at(node)[0]);
          disc::Prim ql, qr;  // dummy side, boundary-cell side
          disc::musclStates(disc::primOf(cv.at(a2), dv.at(a2)), disc::primOf(cv.at(a), dv.at(a)),
                            disc::primOf(cv.at(b), dv.at(b)), disc::primOf(cv.at(b2), dv.at(b2)), e, ql, qr);
          left = disc::fluxSideOf(ql, disc::gammaOf(gas.at(a * gpc1)[0], gas.at(a * gpc2)[1]));
          right = disc::fluxSideOf(qr, disc::gammaOf(gas.at(b * gpc1)[0], gas.at(b * gpc2)[1]));
        } else {
          left = disc::fluxSideOf(cv.at(a), dv.at(a));
          right = disc::fluxSideOf(cv.at(b), dv.at(b));
        }
        const double* s = sv.at(node);
        double f[5];
        disc::averagedFlux(left, right, sigma * s[0], sigma * s[1], sigma * s[2], sigma * gv.at(node * gsFlag)[0],
                           f);
        double* r = rhs.at(b);
        for (int m = 0; m < 5; ++m) r[m] += f[m];
      }
    }
  }
}

void upwindMirrorPatchFluxes(Global& g, Region& reg, Patch& p, int order) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box box = patchCellRange(reg, p, lev);
  const Step st = faceStep(p);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const auto rhs = disc::viewOf(l.rhs);
  const long long gsFlag = l.gridSpeedFlag;

  const long long cellStep = st.di + static_cast<long long>(st.dj) * cs.di + static_cast<long long>(st.dk) * cs.dij;
  const long long nodeStep = st.di + static_cast<long long>(st.dj) * ns.di + static_cast<long long>(st.dk) * ns.dij;
  const bool upper = p.face == 2 || p.face == 4 || p.face == 6;
  const double sigma = upper ? -1.0 : 1.0;
  const long long nodeShift = upper ? -nodeStep : 0;
  const auto sv = disc::viewOf(p.face <= 2 ? l.si : (p.face <= 4 ? l.sj : l.sk));
  const auto gv = disc::viewOf(p.face <= 2 ? l.gridSpeedI : (p.face <= 4 ? l.gridSpeedJ : l.gridSpeedK));
  const bool second = order == ORDER_SECOND;

  disc::LimiterThresholds factors{};
  const auto limH3 = disc::viewOf(p.face <= 2 ? l.limVolI : (p.face <= 4 ? l.limVolJ : l.limVolK));
  if (second) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  // The face pressure p + rho vn^2 of the faces b, b + 1, ... (one per lane
  // of T): the boundary cell's state at the face, its own (first order) or
  // its side of the reconstruction from the mirror cell in the first dummy
  // layer, the cell and the next one inward; vn = (u . S - gs) / |S| its
  // velocity across the face relative to it.
  auto facePressure = [&]<typename T>(long long b, long long node) {
    auto at = [&](long long c) {
      if constexpr (kLanes<T> == 1)
        return disc::PrimLanes<double>{cv.at(c)[0], dv.at(c)[0], dv.at(c)[1], dv.at(c)[2], dv.at(c)[4]};
      else
        return disc::primLanesAt<T>(cv, dv, c);
    };
    auto from = [](const double* x, long long stride) {
      if constexpr (kLanes<T> == 1)
        return *x;
      else
        return lanesFrom<T>(x, stride);
    };
    disc::PrimLanes<T> q = at(b);
    if (second) {
      const disc::PrimLanes<T> qa = at(b - cellStep), qc = at(b + cellStep);
      const T h3 = from(limH3.at(node), limH3.n);
      const T er = factors.rho * h3, ev = factors.vel * h3, ep = factors.p * h3;
      q.rho = disc::musclRight(qa.rho, q.rho, qc.rho, er);
      q.u = disc::musclRight(qa.u, q.u, qc.u, ev);
      q.v = disc::musclRight(qa.v, q.v, qc.v, ev);
      q.w = disc::musclRight(qa.w, q.w, qc.w, ev);
      q.p = disc::musclRight(qa.p, q.p, qc.p, ep);
    }
    const double* s = sv.at(node);
    const T sx = from(s, sv.n), sy = from(s + 1, sv.n), sz = from(s + 2, sv.n);
    const T gs = gsFlag ? from(gv.at(node), gv.n) : T{} + gv.at(0)[0];
    const T vs = q.u * sx + q.v * sy + q.w * sz - gs;
    return q.p + q.rho * vs * vs / (sx * sx + sy * sy + sz * sz);
  };
  auto addFace = [&](long long b, long long node, double pf) {
    const double* s = sv.at(node);
    double* r = rhs.at(b);
    r[1] += pf * (sigma * s[0]);
    r[2] += pf * (sigma * s[1]);
    r[3] += pf * (sigma * s[2]);
    r[4] += pf * (sigma * gv.at(node * gsFlag)[0]);
  };

  using T = Wide;
  constexpr int L = kLanes<T>;
  for (int k = box.kbeg; k <= box.kend; ++k) {
    for (int j = box.jbeg; j <= box.jend; ++j) {
      const long long b0 = linearIndex(box.ibeg, j, k, cs.di, cs.dij);
      const long long n0 = linearIndex(box.ibeg, j, k, ns.di, ns.dij) + nodeShift;
      const int count = box.iend - box.ibeg + 1;
      int q = 0;
      for (; q + L <= count; q += L) {
        const T pf = facePressure.template operator()<T>(b0 + q, n0 + q);
        for (int m = 0; m < L; ++m) addFace(b0 + q + m, n0 + q + m, pf[m]);
      }
      for (; q < count; ++q) addFace(b0 + q, n0 + q, facePressure.template operator()<double>(b0 + q, n0 + q));
    }
  }
}

}  // namespace vorn
