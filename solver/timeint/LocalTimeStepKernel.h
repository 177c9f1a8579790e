// The one pass over the cells shared by timeStepInviscid and timeStepViscous.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Discretisation.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "Routines.h"

namespace vorn {

#if defined(__AVX__)
// The mean of the face vectors at a and b of four consecutive cells (three
// values per face, face after face) as x, y and z lanes: sums and halves on
// the contiguous values, as each cell forms them, then sorted into lanes.
inline void meanFaceLanes(const double* a, const double* b, Quad* out) {
  triplesOf(0.5 * (lanesAt<Quad>(a) + lanesAt<Quad>(b)), 0.5 * (lanesAt<Quad>(a + 4) + lanesAt<Quad>(b + 4)),
                    0.5 * (lanesAt<Quad>(a + 8) + lanesAt<Quad>(b + 8)), out);
}

// u, v, w and c of four consecutive cells (six dependent variables per cell
// from q on), one cell per lane: pairs of neighbouring values of cells 0 and
// 2 (and of 1 and 3) joined, then picked within the halves.
inline void velocityLanes(const double* q, Quad& u, Quad& v, Quad& w, Quad& c) {
  auto joined = [q](int m) {  // values m, m + 1, m + 12, m + 13
    return __builtin_shufflevector(lanesAt<Pair>(q + m), lanesAt<Pair>(q + 12 + m), 0, 1, 2, 3);
  };
  const Quad uv = joined(0);    // u0 v0 u2 v2
  const Quad vw02 = joined(1);  // v0 w0 v2 w2
  const Quad cu = joined(5);    // c0 u1 c2 u3
  const Quad vw13 = joined(7);  // v1 w1 v3 w3
  const Quad pc = joined(10);   // p1 c1 p3 c3
  u = __builtin_shufflevector(uv, cu, 0, 5, 2, 7);
  v = __builtin_shufflevector(vw02, vw13, 0, 4, 2, 6);
  w = __builtin_shufflevector(vw02, vw13, 1, 5, 3, 7);
  c = __builtin_shufflevector(cu, pc, 0, 5, 2, 7);
}
#endif

template <bool VISCOUS, bool PRECOND>
void localTimeStepCells(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const Box all = cellRangeWithDummies(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const long long ndi = ns.di, ndij = ns.dij;

  const double* cv = lv.cv.at(0);
  const double* dv = lv.dv.at(0);
  const int ndv = static_cast<int>(lv.dv.stride());
  const double* vol = &lv.vol(0);
  double* srad = lv.srad.at(0);
  double* tstep = &lv.tstep(0);
  const double* si = lv.si.at(0);
  const double* sj = lv.sj.at(0);
  const double* sk = lv.sk.at(0);
  const int flag = lv.gridSpeedFlag;
  const double* gsI = lv.gridSpeedI.at(0);
  const double* gsJ = lv.gridSpeedJ.at(0);
  const double* gsK = lv.gridSpeedK.at(0);
  const int gpc = lv.gasPerCell[0], gpm = lv.gasPerCell[1];
  const double* gp = lv.gasProps.at(0);
  const int ngp = static_cast<int>(lv.gasProps.stride());
  const double kPrec = g.precondCoef, mach = g.mInfty, urMin2 = g.precondUrMin2;

  // Viscous part: weight of the scheme and the transport properties.
  double weight = 4.0;
  if (reg.discr == SCHEME_UPWIND) weight = (reg.order == ORDER_FIRST || reg.curLevel > g.startLevel) ? 2.0 : 1.0;
  const double* tv = VISCOUS ? lv.tv.at(0) : nullptr;
  const int ntv = VISCOUS ? static_cast<int>(lv.tv.stride()) : 0;
  const int lo = VISCOUS ? static_cast<int>(lv.tv.lo1()) : 1;
  const int iLam = 1 - lo, iEff = lv.tvViscIndex - lo;
  const bool turbulent = lv.tvViscIndex != 1;
  const double rPrLam = VISCOUS ? 1.0 / lv.prlam : 0.0;
  const double prTurb = lv.prturb;

  // Radii and time step of the cell at (i, j, k). A grid at rest has one
  // grid speed for every face (flag 0 reads element 0): its cell averages are
  // formed once, outside the loops.
  const double gi0 = 0.5 * (gsI[0] + gsI[0]), gj0 = 0.5 * (gsJ[0] + gsJ[0]), gk0 = 0.5 * (gsK[0] + gsK[0]);
  auto cell = [&](auto moving, int i, int j, int k) {
    const long long c = linearIndex(i, j, k, cs.di, cs.dij), n = linearIndex(i, j, k, ns.di, ns.dij);
    const double* sa = si + 3 * n;
    const double* sb = si + 3 * (n + 1);
    const double* ta = sj + 3 * n;
    const double* tb = sj + 3 * (n + ndi);
    const double* ua = sk + 3 * n;
    const double* ub = sk + 3 * (n + ndij);
    const double six = 0.5 * (sa[0] + sb[0]), siy = 0.5 * (sa[1] + sb[1]), siz = 0.5 * (sa[2] + sb[2]);
    const double sjx = 0.5 * (ta[0] + tb[0]), sjy = 0.5 * (ta[1] + tb[1]), sjz = 0.5 * (ta[2] + tb[2]);
    const double skx = 0.5 * (ua[0] + ub[0]), sky = 0.5 * (ua[1] + ub[1]), skz = 0.5 * (ua[2] + ub[2]);
    double gi = gi0, gj = gj0, gk = gk0;
    if constexpr (decltype(moving)::value) {
      gi = 0.5 * (gsI[flag * n] + gsI[flag * (n + 1)]);
      gj = 0.5 * (gsJ[flag * n] + gsJ[flag * (n + ndi)]);
      gk = 0.5 * (gsK[flag * n] + gsK[flag * (n + ndij)]);
    }

    const double* q = dv + static_cast<long long>(ndv) * c;
    const double u = q[0], v = q[1], w = q[2], snd = q[5];
    const double ai = std::sqrt(six * six + siy * siy + siz * siz);
    const double aj = std::sqrt(sjx * sjx + sjy * sjy + sjz * sjz);
    const double ak = std::sqrt(skx * skx + sky * sky + skz * skz);
    const double vi = six * u + siy * v + siz * w - gi;
    const double vj = sjx * u + sjy * v + sjz * w - gj;
    const double vk = skx * u + sky * v + skz * w - gk;

    double gamma = 0.0, cp = 0.0;
    if (VISCOUS || PRECOND) {
      cp = gp[ngp * c * gpc];
      const double rgas = 8314.3 / gp[ngp * c * gpm + 1];
      gamma = cp / (cp - rgas);
    }

    double li, lj, lk;
    if constexpr (PRECOND) {
      const double rho = cv[5 * c];
      const double t = q[3], p = q[4];
      const double q2 = u * u + v * v + w * w;
      const double thetaInv = precondParameter(kPrec, mach, urMin2, gamma, snd, q2);
      const double a = 1.0 / (rho * cp * thetaInv - rho / t);
      const double y = (rho * rho * cp / p - rho / t) * a;
      const double dd = 4.0 * rho * cp * a;
      auto radius = [&](double vn, double area) {
        const double un = vn / area;
        return 0.5 * (std::fabs(un) * (1.0 + y) + std::sqrt(un * un * (1.0 - y) * (1.0 - y) + dd)) * area;
      };
      li = radius(vi, ai);
      lj = radius(vj, aj);
      lk = radius(vk, ak);
    } else {
      li = std::fabs(vi) + snd * ai;
      lj = std::fabs(vj) + snd * aj;
      lk = std::fabs(vk) + snd * ak;
    }
    double* sr = srad + 3 * c;
    sr[0] = li;
    sr[1] = lj;
    sr[2] = lk;

    double sum = li + lj + lk;
    if constexpr (VISCOUS) {
      const double rho = cv[5 * c];
      const double* t = tv + static_cast<long long>(ntv) * c;
      const double muL = t[iLam];
      double coef = muL * rPrLam;
      if (turbulent) coef += (t[iEff] - muL) / prTurb;
      const double nu = std::max(gamma / rho, (4.0 / 3.0) / rho) * coef / vol[c];
      sum += weight * nu * (ai * ai + aj * aj + ak * ak);
    }
    tstep[c] = vol[c] / std::max(sum, 1e-30);
  };

#if defined(__AVX__)
  // Four cells of a row from (i, j, k) on, one in each lane, each lane with
  // the operations of cell() in the same order (without preconditioning, grid
  // at rest; viscous with one set of gas properties for every cell, whose
  // gamma is formed once).
  double gammaAll = 0.0;
  if (VISCOUS && gpc == 0 && gpm == 0) {
    const double cp = gp[0];
    const double rgas = 8314.3 / gp[1];
    gammaAll = cp / (cp - rgas);
  }
  auto quad = [&](int i, int j, int k) {
    const long long c = linearIndex(i, j, k, cs.di, cs.dij), n = linearIndex(i, j, k, ns.di, ns.dij);
    Quad s[3], t[3], r[3];
    meanFaceLanes(si + 3 * n, si + 3 * (n + 1), s);
    meanFaceLanes(sj + 3 * n, sj + 3 * (n + ndi), t);
    meanFaceLanes(sk + 3 * n, sk + 3 * (n + ndij), r);
    Quad u, v, w, snd;
    velocityLanes(dv + 6 * c, u, v, w, snd);
    const Quad ai = squareRoot(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    const Quad aj = squareRoot(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    const Quad ak = squareRoot(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const Quad vi = s[0] * u + s[1] * v + s[2] * w - gi0;
    const Quad vj = t[0] * u + t[1] * v + t[2] * w - gj0;
    const Quad vk = r[0] * u + r[1] * v + r[2] * w - gk0;
    const Quad li = absolute(vi) + snd * ai;
    const Quad lj = absolute(vj) + snd * aj;
    const Quad lk = absolute(vk) + snd * ak;
    storeTriples(srad + 3 * c, li, lj, lk);
    Quad sum = li + lj + lk;
    const Quad vc = lanesAt<Quad>(vol + c);
    if constexpr (VISCOUS) {
      const Quad rho = lanesFrom<Quad>(cv + 5 * c, 5);
      const double* tc = tv + static_cast<long long>(ntv) * c;
      const Quad muL = lanesFrom<Quad>(tc + iLam, ntv);
      Quad coef = muL * rPrLam;
      if (turbulent) coef += (lanesFrom<Quad>(tc + iEff, ntv) - muL) / prTurb;
      const Quad a = gammaAll / rho, b = (4.0 / 3.0) / rho;
      const Quad nu = (a < b ? b : a) * coef / vc;  // std::max's choice
      sum += weight * nu * (ai * ai + aj * aj + ak * ak);
    }
    const Quad tiny = lanesOf<Quad>(1e-30);
    storeLanes(tstep + c, vc / (sum < tiny ? tiny : sum));  // std::max's choice
  };
  const bool quads = !PRECOND && ndv == 6 && lv.srad.stride() == 3 && (!VISCOUS || (gpc == 0 && gpm == 0));
#endif

  // The interior cells, then the dummy layers behind those boundary cells
  // that no patch other than a connection covers. The other dummy cells take
  // the values of interior cells below.
  const Box in = cellRange(reg, lev);
  auto interior = [&](auto moving) {
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        int i = in.ibeg;
#if defined(__AVX__)
        if constexpr (!decltype(moving)::value)
          if (quads)
            for (; i + 3 <= in.iend; i += 4) quad(i, j, k);
#endif
        for (; i <= in.iend; ++i) cell(moving, i, j, k);
      }
  };
  if (flag != 0) interior(std::true_type{});
  else interior(std::false_type{});
  const int nd = all.iend - in.iend;
  if (nd > 0)
    for (int face = 1; face <= 6; ++face) {
      Box b = in;  // the boundary cells of the face
      if (face == 1) b.iend = b.ibeg;
      else if (face == 2) b.ibeg = b.iend;
      else if (face == 3) b.jend = b.jbeg;
      else if (face == 4) b.jbeg = b.jend;
      else if (face == 5) b.kend = b.kbeg;
      else b.kbeg = b.kend;
      // A face that one such patch covers whole has no cell to do.
      int lo1, lo2, hi1, hi2;
      inFaceIndices(face, b.ibeg, b.jbeg, b.kbeg, lo1, lo2);
      inFaceIndices(face, b.iend, b.jend, b.kend, hi1, hi2);
      bool whole = false;
      for (const Patch& p : lv.patch)
        whole = whole || (p.face == face && !isConnection(p.bcType) && p.beg1 <= lo1 && p.end1 >= hi1 &&
                          p.beg2 <= lo2 && p.end2 >= hi2);
      if (whole) continue;
      const Step st = faceStep(face);
      for (int k = b.kbeg; k <= b.kend; ++k)
        for (int j = b.jbeg; j <= b.jend; ++j)
          for (int i = b.ibeg; i <= b.iend; ++i) {
            int a1, a2;
            inFaceIndices(face, i, j, k, a1, a2);
            bool refilled = false;
            for (const Patch& p : lv.patch)
              refilled = refilled || (p.face == face && !isConnection(p.bcType) && a1 >= p.beg1 && a1 <= p.end1 &&
                                      a2 >= p.beg2 && a2 <= p.end2);
            if (refilled) continue;
            for (int layer = 1; layer <= nd; ++layer) cell(std::true_type{}, i - layer * st.di, j - layer * st.dj, k - layer * st.dk);
          }
    }

  // Dummy layers behind non-connection patches, block edges and corners take
  // the values of the adjacent interior cells.
  fillDummyFacesBcScalar(reg, lev, lv.tstep);
  fillDummyEdgesScalar(reg, lev, lv.tstep);
  fillDummyCornersScalar(reg, lev, lv.tstep);
  fillDummyFacesBc(reg, lev, lv.srad);
  fillDummyEdges(reg, lev, lv.srad);
  fillDummyCorners(reg, lev, lv.srad);

  if (g.flowType == FLOW_UNSTEADY) {
    double dt = g.deltaT;
    for (int k = in.kbeg; k <= in.kend; ++k)
      for (int j = in.jbeg; j <= in.jend; ++j) {
        const long long c0 = linearIndex(in.ibeg, j, k, cs.di, cs.dij);
        for (int i = 0; i <= in.iend - in.ibeg; ++i) dt = std::min(dt, tstep[c0 + i]);
      }
    g.deltaT = dt;
  }
}

template <bool VISCOUS>
void localTimeStep(Global& g, Region& reg) {
  if (g.precondOn != 0) localTimeStepCells<VISCOUS, true>(g, reg);
  else localTimeStepCells<VISCOUS, false>(g, reg);
}

}  // namespace vorn
