#include <algorithm>
#include <cmath>
#include <utility>

#include "Discretisation.h"
#include "FaceLoops.h"
#include "Precond.h"
#include "WallFaces.h"

namespace vorn {

namespace {

// Scalar artificial dissipation multiplied per face by Gamma (dU/dW)^-1 of the
// face-averaged state. The lines of one direction are taken in batches of nv
// neighbouring lines with consecutive linear cell indices (one line for the
// i direction, a row of i for j and k), so that the inner loop runs in
// storage order; work1 holds the sensor of cell m of line v at m * nv + v.
// No dissipation passes through the faces of walls (WallFaces.h).
template <bool FINEST>
void centralDissipationPrecondLevel(Global& g, Region& reg) {
  const int lev = reg.curLevel;
  Level& l = levelOf(reg, lev);
  const Box b = cellRange(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const auto cv = disc::viewOf(std::as_const(l.cv));
  const auto dv = disc::viewOf(std::as_const(l.dv));
  const auto gas = disc::viewOf(std::as_const(l.gasProps));
  const auto srad = disc::viewOf(std::as_const(l.srad));
  const auto diss = disc::viewOf(l.diss);
  const long long gpc1 = l.gasPerCell[0], gpc2 = l.gasPerCell[1];
  const double beta = reg.beta[reg.stage - 1];
  const double k2 = reg.k2, k4 = reg.k4;
  const double k4Coarse = coarseDissipationCoefficient(reg);
  const bool mixed = FINEST && reg.pswitch != PSWITCH_STANDARD;
  const double omega = reg.pswOmega;
  const double kPrec = g.precondCoef, machRef = g.mInfty, urMin2 = g.precondUrMin2;
  double* nu = g.work1.data();

  const int ni = b.iend - b.ibeg + 1, nj = b.jend - b.jbeg + 1, nk = b.kend - b.kbeg + 1;
  if (ni <= 0 || nj <= 0 || nk <= 0) return;

  // Whether the boundary face at the low (or high) end of line v of batch
  // (outer, mid) of direction dir lies on a wall, which no dissipation passes.
  auto closedFace = [&](int dir, bool low, int outer, int mid, int v) {
    if (dir == 0)
      return onClosedWall(reg, l, low ? 1 : 2, low ? b.ibeg : b.iend, b.jbeg + mid, b.kbeg + outer);
    if (dir == 1) return onClosedWall(reg, l, low ? 3 : 4, b.ibeg + v, low ? b.jbeg : b.jend, b.kbeg + outer);
    return onClosedWall(reg, l, low ? 5 : 6, b.ibeg + v, b.jbeg + outer, low ? b.kbeg : b.kend);
  };

  for (int dir = 0; dir < 3; ++dir) {
    const long long step = disc::dirStride(cs, dir);
    const int n = dir == 0 ? ni : (dir == 1 ? nj : nk);
    const int nv = dir == 0 ? 1 : ni;
    const int e = (dir + 1) % 3, f = (dir + 2) % 3;  // srad components of the other two directions
    // batches: (j, k) for i; k for j; j for k
    const int nOuter = dir == 0 ? nk : (dir == 1 ? nk : nj);
    const int nMid = dir == 0 ? nj : 1;
    for (int outer = 0; outer < nOuter; ++outer) {
      for (int mid = 0; mid < nMid; ++mid) {
        long long first;  // linear index of the first interior cell of the batch's first line
        if (dir == 0) first = linearIndex(b.ibeg, b.jbeg + mid, b.kbeg + outer, cs.di, cs.dij);
        else if (dir == 1) first = linearIndex(b.ibeg, b.jbeg, b.kbeg + outer, cs.di, cs.dij);
        else first = linearIndex(b.ibeg, b.jbeg + outer, b.kbeg, cs.di, cs.dij);

        // Pressure sensor of the cells lo-1 .. hi+1 of every line.
        for (int m = 0; m <= n + 1; ++m) {
          const long long c0 = first + (m - 1) * step;
          double* nuRow = nu + static_cast<long long>(m) * nv;
          for (int v = 0; v < nv; ++v) {
            const long long c = c0 + v;
            const double pm = dv.at(c - step)[4], p0 = dv.at(c)[4], pp = dv.at(c + step)[4];
            const double num = std::abs(pp - 2.0 * p0 + pm);
            const double sum = pp + 2.0 * p0 + pm;
            if (!mixed) {
              nuRow[v] = num / sum;
            } else {
              // Three equal pressures give no switch, also where the weight
              // omega = 0 leaves a zero denominator.
              const double den = (1.0 - omega) * (std::abs(pp - p0) + std::abs(p0 - pm)) + omega * sum;
              nuRow[v] = num == 0.0 ? 0.0 : num / den;
            }
          }
        }

        // Faces between cells L = lo-1+m and R = L+1, m = 0..n.
        for (int m = 0; m <= n; ++m) {
          const long long cl0 = first + (m - 1) * step;
          const double* nuL = nu + static_cast<long long>(m) * nv;
          const double* nuR = nuL + nv;
          for (int v = 0; v < nv; ++v) {
            if ((m == 0 || m == n) && closedFace(dir, m == 0, outer, mid, v)) continue;
            const long long cl = cl0 + v, cr = cl + step;
            const double* sl = srad.at(cl);
            const double* sr = srad.at(cr);
            const double lambda =
                0.5 * ((sl[dir] + sr[dir]) + std::max(sl[e] + sr[e], sl[f] + sr[f]));
            const double* ul = cv.at(cl);
            const double* ur = cv.at(cr);
            const double nuMax = std::max(nuL[v], nuR[v]);
            double d[5];
            if constexpr (FINEST) {
              const double eps2 = k2 * lambda * nuMax;
              const double eps4 = std::max(k4 * lambda - eps2, 0.0);
              const double* ull = cv.at(cl - step);
              const double* urr = cv.at(cr + step);
              for (int q = 0; q < 5; ++q) {
                const double jump = ur[q] - ul[q];
                d[q] = eps2 * jump - eps4 * (urr[q] - 3.0 * jump - ull[q]);
              }
            } else {
              const double eps = lambda * (k4Coarse + k2 * nuMax);
              for (int q = 0; q < 5; ++q) d[q] = eps * (ur[q] - ul[q]);
            }

            // Face state: means of the two cells.
            const double* dl = dv.at(cl);
            const double* dr = dv.at(cr);
            const double cpL = gas.at(cl * gpc1)[0], cpR = gas.at(cr * gpc1)[0];
            const double gamma = disc::gammaOf(cpL, gas.at(cl * gpc2)[1]);
            double uf[5];
            for (int q = 0; q < 5; ++q) uf[q] = 0.5 * (ul[q] + ur[q]);
            const double wf[5] = {0.5 * (dl[4] + dr[4]), 0.5 * (dl[0] + dr[0]), 0.5 * (dl[1] + dr[1]),
                                  0.5 * (dl[2] + dr[2]), 0.5 * (dl[3] + dr[3])};
            const double cf = 0.5 * (dl[5] + dr[5]);
            const double cpf = 0.5 * (cpL + cpR);
            const double rhoP = 0.5 * (ul[0] / dl[4] + ur[0] / dr[4]);
            const double rhoT = -0.5 * (ul[0] / dl[3] + ur[0] / dr[3]);
            const double h = 0.5 * ((ul[4] + dl[4]) / ul[0] + (ur[4] + dr[4]) / ur[0]);
            const double q2 = wf[1] * wf[1] + wf[2] * wf[2] + wf[3] * wf[3];
            const double theta = precondParameter(kPrec, machRef, urMin2, gamma, cf, q2);
            double gInv[25], gam[25], prod[25], flux[5];
            precondInverseMatrix(uf, wf, h, q2, rhoP, rhoT, 0.0, cpf, gInv);
            precondTransformMatrix(uf, wf, h, theta, rhoT, 0.0, cpf, gam);
            precondMatrixProduct(wf, q2, gam, gInv, prod);
            matrixVector5(prod, d, flux);

            double* xl = diss.at(cl);
            double* xr = diss.at(cr);
            for (int q = 0; q < 5; ++q) {
              const double fq = beta * flux[q];
              xl[q] += fq;
              xr[q] -= fq;
            }
          }
        }
      }
    }
  }
}

}  // namespace

void centralDissipationPrecond(Global& g, Region& reg) { centralDissipationPrecondLevel<true>(g, reg); }

void centralDissipationPrecondCoarse(Global& g, Region& reg) { centralDissipationPrecondLevel<false>(g, reg); }

}  // namespace vorn
