#include <cmath>

#include "Discretisation.h"
#include "IndexHelpers.h"
#include "Lanes.h"
#include "WallFaces.h"

namespace vorn {

namespace {

struct ViscousArrays {
  const double* dv;
  const double* grad;
  const double* tv;
  double* diss;
  int ndv, ng, ntv;
  int visc, cond;  // offsets of the viscosity and conductivity in a cell's tv
  double beta;
};

// Viscous and heat-conduction flux through one face (cells l and r = higher
// index, face vector s pointing out of r), with the normal derivative taken
// along e over the length 1/rl: added to diss of r, subtracted from diss of l.
[[gnu::always_inline]] inline void faceViscous(const ViscousArrays& a, long long l, long long r, const double* s, const FaceDerivative& fd) {
  const double ex = fd.ex, ey = fd.ey, ez = fd.ez, rl = fd.r;

  const double* ql = a.dv + a.ndv * l;
  const double* qr = a.dv + a.ndv * r;
  const double* gl = a.grad + a.ng * l;
  const double* gr = a.grad + a.ng * r;

  // Face gradients of u, v, w, T: cell mean with the component along e
  // replaced by the difference quotient of the two cells; the four
  // quantities in the lanes of the widest vectors.
  double fx[4], fy[4], fz[4];
  for (int q = 0; q < 4; q += kLanes<Wide>) {
    const Wide gx = 0.5 * (lanesAt<Wide>(gl + q) + lanesAt<Wide>(gr + q));
    const Wide gy = 0.5 * (lanesAt<Wide>(gl + q + 4) + lanesAt<Wide>(gr + q + 4));
    const Wide gz = 0.5 * (lanesAt<Wide>(gl + q + 8) + lanesAt<Wide>(gr + q + 8));
    const Wide c = gx * ex + gy * ey + gz * ez - (lanesAt<Wide>(qr + q) - lanesAt<Wide>(ql + q)) * rl;
    storeLanes(fx + q, gx - c * ex);
    storeLanes(fy + q, gy - c * ey);
    storeLanes(fz + q, gz - c * ez);
  }

  const double* tl = a.tv + a.ntv * l;
  const double* tr = a.tv + a.ntv * r;
  const double mu = 0.5 * (tl[a.visc] + tr[a.visc]);
  const double kc = 0.5 * (tl[a.cond] + tr[a.cond]);
  const double lam = 0.6666666666666666 * mu;

  const double txx = (2.0 * fx[0] - fy[1] - fz[2]) * lam;
  const double tyy = (2.0 * fy[1] - fx[0] - fz[2]) * lam;
  const double tzz = (2.0 * fz[2] - fx[0] - fy[1]) * lam;
  const double txy = (fx[1] + fy[0]) * mu;
  const double txz = (fz[0] + fx[2]) * mu;
  const double tyz = (fz[1] + fy[2]) * mu;

  const double uf = 0.5 * (ql[0] + qr[0]);
  const double vf = 0.5 * (ql[1] + qr[1]);
  const double wf = 0.5 * (ql[2] + qr[2]);

  const double sx = s[0], sy = s[1], sz = s[2];
  const double b = a.beta;
  const double flx = (sx * txx + sy * txy + sz * txz) * b;
  const double fly = (sx * txy + sy * tyy + sz * tyz) * b;
  const double flz = (sx * txz + sy * tyz + sz * tzz) * b;
  const double fle = (sx * (uf * txx + vf * txy + wf * txz + kc * fx[3]) +
                      sy * (uf * txy + vf * tyy + wf * tyz + kc * fy[3]) +
                      sz * (uf * txz + vf * tyz + wf * tzz + kc * fz[3])) *
                     b;

  double* dr = a.diss + 5 * r;
  double* dl = a.diss + 5 * l;
  dr[1] += flx;
  dr[2] += fly;
  dr[3] += flz;
  dr[4] += fle;
  dl[1] -= flx;
  dl[2] -= fly;
  dl[3] -= flz;
  dl[4] -= fle;
}

}  // namespace

// Viscous stresses and heat flux through every face of the block, boundary
// faces included (their outer cell being the first dummy cell), the normal
// derivative at a boundary face taken over the distance that matches what its
// dummy cell holds (flowDummyValue).
void viscousFluxes(Global&, Region& reg) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  if (lv.icells < 1 || lv.jcells < 1 || lv.kcells < 1) return;

  ViscousArrays a;
  a.dv = lv.dv.at(0);
  a.grad = lv.grad.at(0);
  a.tv = lv.tv.at(0);
  a.diss = lv.diss.at(0);
  a.ndv = static_cast<int>(lv.dv.stride());
  a.ng = static_cast<int>(lv.grad.stride());
  a.ntv = static_cast<int>(lv.tv.stride());
  a.visc = static_cast<int>(lv.tvViscIndex - lv.tv.lo1());
  a.cond = static_cast<int>(lv.tvCondIndex - lv.tv.lo1());
  a.beta = reg.beta[static_cast<std::size_t>(reg.stage - 1)];

  forEachGradientFace(
      reg, [&](const BoundaryFaceCell& f) { return flowDummyValue(reg, f); },
      [&](long long l, long long r, const double* s, const FaceDerivative& fd) { faceViscous(a, l, r, s, fd); });
}

}  // namespace vorn
