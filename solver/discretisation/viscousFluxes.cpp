#include <cmath>

#include "Discretisation.h"
#include "IndexHelpers.h"
#include "WallFaces.h"

namespace vorn {

namespace {

struct ViscousArrays {
  const double* dv;
  const double* grad;
  const double* tv;
  const double* centre;
  double* diss;
  int ndv, ng, ntv;
  int visc, cond;  // offsets of the viscosity and conductivity in a cell's tv
  double beta;
};

// Viscous and heat-conduction flux through one face (cells l and r = higher
// index, face vector s pointing out of r), with the normal derivative taken
// along e over the length 1/rl: added to diss of r, subtracted from diss of l.
inline void faceViscous(const ViscousArrays& a, long long l, long long r, const double* s, const FaceDerivative& fd) {
  const double ex = fd.ex, ey = fd.ey, ez = fd.ez, rl = fd.r;

  const double* ql = a.dv + a.ndv * l;
  const double* qr = a.dv + a.ndv * r;
  const double* gl = a.grad + a.ng * l;
  const double* gr = a.grad + a.ng * r;

  // Face gradients of u, v, w, T: cell mean with the component along e
  // replaced by the difference quotient of the two cells.
  double fx[4], fy[4], fz[4];
  for (int q = 0; q < 4; ++q) {
    const double gx = 0.5 * (gl[q] + gr[q]);
    const double gy = 0.5 * (gl[q + 4] + gr[q + 4]);
    const double gz = 0.5 * (gl[q + 8] + gr[q + 8]);
    const double c = gx * ex + gy * ey + gz * ez - (qr[q] - ql[q]) * rl;
    fx[q] = gx - c * ex;
    fy[q] = gy - c * ey;
    fz[q] = gz - c * ez;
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
// faces included (their outer cell being the first dummy cell). At the faces
// of walls and symmetry planes the dummy cell holds the mirror image of the
// boundary cell, so the normal derivative there is taken over the distance to
// the mirror point (WallFaces.h).
void viscousFluxes(Global&, Region& reg) {
  const int lev = reg.curLevel;
  Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  if (ni < 1 || nj < 1 || nk < 1) return;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);

  ViscousArrays a;
  a.dv = lv.dv.at(0);
  a.grad = lv.grad.at(0);
  a.tv = lv.tv.at(0);
  a.centre = lv.xyzCentre.at(0);
  a.diss = lv.diss.at(0);
  a.ndv = static_cast<int>(lv.dv.stride());
  a.ng = static_cast<int>(lv.grad.stride());
  a.ntv = static_cast<int>(lv.tv.stride());
  a.visc = static_cast<int>(lv.tvViscIndex - lv.tv.lo1());
  a.cond = static_cast<int>(lv.tvCondIndex - lv.tv.lo1());
  a.beta = reg.beta[static_cast<std::size_t>(reg.stage - 1)];

  const double* si = lv.si.at(0);
  const double* sj = lv.sj.at(0);
  const double* sk = lv.sk.at(0);

  // Normal derivative of a face between cells l and r: between the two
  // centres, or at a boundary face of a mirror patch (bounding cell b) along
  // the normal over twice the distance of b's centre from the face.
  auto interior = [&](long long l, long long r) { return centreDerivative(a.centre + 3 * l, a.centre + 3 * r); };
  auto boundary = [&](int face, int c1, int c2, long long l, long long r, long long b, long long node, int dir,
                      const double* s) {
    if (!isMirrorPatch(boundaryPatchType(reg, lv, face, c1, c2))) return interior(l, r);
    double xf[3];
    faceCentre(lv, ns, node, dir, xf);
    return mirrorDerivative(a.centre + 3 * b, xf, s);
  };

  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i <= ni; ++i) {
        const long long l = c + i - 1, r = c + i, node = n + i;
        const double* s = si + 3 * node;
        if (i == 0)
          faceViscous(a, l, r, s, boundary(1, j, k, l, r, r, node, 0, s));
        else if (i == ni)
          faceViscous(a, l, r, s, boundary(2, j, k, l, r, l, node, 0, s));
        else
          faceViscous(a, l, r, s, interior(l, r));
      }
    }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj + 1; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i < ni; ++i) {
        const long long l = c + i - cs.di, r = c + i, node = n + i;
        const double* s = sj + 3 * node;
        if (j == 1)
          faceViscous(a, l, r, s, boundary(3, k, i + 1, l, r, r, node, 1, s));
        else if (j == nj + 1)
          faceViscous(a, l, r, s, boundary(4, k, i + 1, l, r, l, node, 1, s));
        else
          faceViscous(a, l, r, s, interior(l, r));
      }
    }
  for (int k = 1; k <= nk + 1; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i < ni; ++i) {
        const long long l = c + i - cs.dij, r = c + i, node = n + i;
        const double* s = sk + 3 * node;
        if (k == 1)
          faceViscous(a, l, r, s, boundary(5, i + 1, j, l, r, r, node, 2, s));
        else if (k == nk + 1)
          faceViscous(a, l, r, s, boundary(6, i + 1, j, l, r, l, node, 2, s));
        else
          faceViscous(a, l, r, s, interior(l, r));
      }
    }
}

}  // namespace vorn
