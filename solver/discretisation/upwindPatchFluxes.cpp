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

  disc::LimiterThresholds factors{};
  const auto limH3 = disc::viewOf(p.face <= 2 ? l.limVolI : (p.face <= 4 ? l.limVolJ : l.limVolK));
  if (order == ORDER_SECOND) {
    const double refs[3] = {g.limRefDens, g.limRefVel, g.limRefPress};
    factors = disc::limiterFactors(reg.limfac, g.limRefVol, refs);
  }

  for (int k = box.kbeg; k <= box.kend; ++k) {
    for (int j = box.jbeg; j <= box.jend; ++j) {
      long long b = linearIndex(box.ibeg, j, k, cs.di, cs.dij);
      long long node = linearIndex(box.ibeg, j, k, ns.di, ns.dij) + nodeShift;
      for (int i = box.ibeg; i <= box.iend; ++i, ++b, ++node) {
        // The boundary cell's state at the face: the cell's own (first
        // order) or its side of the reconstruction from the mirror cell in
        // the first dummy layer, the cell and the next one inward.
        disc::Prim q = disc::primOf(cv.at(b), dv.at(b));
        if (order == ORDER_SECOND) {
          const long long a = b - cellStep, b2 = b + cellStep;
          const disc::LimiterThresholds e = disc::faceThresholds(factors, limH3.at(node)[0]);
          const disc::Prim qa = disc::primOf(cv.at(a), dv.at(a)), qb = q, qc = disc::primOf(cv.at(b2), dv.at(b2));
          q.rho = disc::musclRight(qa.rho, qb.rho, qc.rho, e.rho);
          q.u = disc::musclRight(qa.u, qb.u, qc.u, e.vel);
          q.v = disc::musclRight(qa.v, qb.v, qc.v, e.vel);
          q.w = disc::musclRight(qa.w, qb.w, qc.w, e.vel);
          q.p = disc::musclRight(qa.p, qb.p, qc.p, e.p);
        }
        const double* s = sv.at(node);
        const double sx = sigma * s[0], sy = sigma * s[1], sz = sigma * s[2];
        const double gs = sigma * gv.at(node * gsFlag)[0];
        const double vn = q.u * sx + q.v * sy + q.w * sz - gs;
        const double pf = q.p + q.rho * vn * vn / (sx * sx + sy * sy + sz * sz);
        double* r = rhs.at(b);
        r[1] += pf * sx;
        r[2] += pf * sy;
        r[3] += pf * sz;
        r[4] += pf * gs;
      }
    }
  }
}

}  // namespace vorn
