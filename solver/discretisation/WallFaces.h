// Block-boundary faces of walls and symmetry planes as the face-based kernels
// see them: which patch covers a boundary face, whether dissipation may pass
// through it, and the direction and length over which the normal derivative
// at a face is formed from the states on its two sides.
//
// Behind walls and symmetry planes the dummy cells are flat (their centres lie
// on the boundary face) while the boundary conditions store the mirror image
// of the boundary cell's state in them: that state belongs to the mirror image
// of the boundary cell's centre, twice as far from the cell centre as the
// dummy cell's centre and along the face normal. The viscous fluxes take the
// normal derivative there from mirrorDerivative (and everywhere else from
// centreDerivative), and so does the diffusion of the turbulence variable;
// forEachGradientFace walks the faces with the rule applied.
#pragma once

#include <algorithm>
#include <cmath>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// Patch types whose dummy layers hold the mirror image of the boundary cells:
// slip walls, no-slip walls, injection walls and symmetry planes.
inline bool isMirrorPatch(int bcType) {
  return bcType == BC_SLIPW || bcType == BC_NOSLIP || bcType == BC_INJECT || bcType == BC_SYMMETRY;
}

// Patch types through whose faces no artificial or upwind dissipation passes,
// in any component: slip, no-slip and injection walls (symmetry planes keep
// theirs; their mass and energy components vanish by the mirror state).
inline bool isClosedWall(int bcType) { return bcType == BC_SLIPW || bcType == BC_NOSLIP || bcType == BC_INJECT; }

// bcType of the patch of level lv that covers the boundary face of block face
// `face` (1..6) at the in-face cell indices (c1, c2) (j, k on faces 1 and 2;
// k, i on 3 and 4; i, j on 5 and 6), or 0 when no patch covers it.
inline int boundaryPatchType(const Region& reg, const Level& lv, int face, int c1, int c2) {
  const int n = std::min(reg.nPatches, static_cast<int>(lv.patch.size()));
  for (int p = 1; p <= n; ++p) {
    const Patch& pa = patchOf(lv, p);
    if (pa.face == face && c1 >= pa.beg1 && c1 <= pa.end1 && c2 >= pa.beg2 && c2 <= pa.end2) return pa.bcType;
  }
  return 0;
}

// Whether the face of boundary cell (i, j, k) on block face `face` lies on a
// wall through which no dissipation passes (isClosedWall).
inline bool onClosedWall(const Region& reg, const Level& lv, int face, int i, int j, int k) {
  int c1, c2;
  inFaceIndices(face, i, j, k, c1, c2);
  return isClosedWall(boundaryPatchType(reg, lv, face, c1, c2));
}

// Unit direction e and reciprocal length r of the difference quotient
// (phi_R - phi_L) r that stands for the derivative along e at a face between
// a lower cell L and a higher cell R; e points from L to R.
struct FaceDerivative {
  double ex = 0.0, ey = 0.0, ez = 0.0, r = 0.0;
};

// Between two cell centres xl (L) and xr (R): along the line joining them,
// over their distance (no lower bound).
inline FaceDerivative centreDerivative(const double* xl, const double* xr) {
  const double dx = xr[0] - xl[0], dy = xr[1] - xl[1], dz = xr[2] - xl[2];
  FaceDerivative d;
  d.r = 1.0 / std::sqrt(dx * dx + dy * dy + dz * dz);
  d.ex = dx * d.r;
  d.ey = dy * d.r;
  d.ez = dz * d.r;
  return d;
}

// At the boundary face of a mirror patch: along the face normal, over the
// distance between the boundary cell's centre xc and its mirror image in the
// face, twice the distance of xc from the face centre xf measured along the
// normal. s is the stored face vector (pointing from R to L, towards
// decreasing index), so e = -s / |s| whichever side the boundary cell is on.
inline FaceDerivative mirrorDerivative(const double* xc, const double* xf, const double* s) {
  const double area = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  FaceDerivative d;
  d.ex = -s[0] / area;
  d.ey = -s[1] / area;
  d.ez = -s[2] / area;
  const double h = std::fabs((xf[0] - xc[0]) * d.ex + (xf[1] - xc[1]) * d.ey + (xf[2] - xc[2]) * d.ez);
  d.r = 0.5 / h;
  return d;
}

// Centre (mean of the four corner nodes) of the face of direction dir (0 = i,
// 1 = j, 2 = k) stored at node index `node` of level lv, whose node strides
// are ns.
inline void faceCentre(const Level& lv, const Strides& ns, long long node, int dir, double* xf) {
  const long long a = dir == 0 ? ns.di : (dir == 1 ? ns.dij : 1);
  const long long b = dir == 0 ? ns.dij : (dir == 1 ? 1 : ns.di);
  const double* p0 = lv.xyz.at(node);
  const double* p1 = lv.xyz.at(node + a);
  const double* p2 = lv.xyz.at(node + b);
  const double* p3 = lv.xyz.at(node + a + b);
  for (int c = 0; c < 3; ++c) xf[c] = 0.25 * (p0[c] + p1[c] + p2[c] + p3[c]);
}

// Calls f(l, r, s, d) for every face of the region's current level, the
// faces on the block boundary included (their outer cell being the first
// dummy cell): first the i-faces, then the j- and k-faces, i innermost. l and
// r are the linear indices of the lower and higher cell, s points to the face
// vector and d is the normal derivative of the face: at boundary faces of
// mirror patches mirrorDerivative from the boundary cell, elsewhere
// centreDerivative between the two cell centres.
template <typename F>
inline void forEachGradientFace(const Region& reg, F&& f) {
  const int lev = reg.curLevel;
  const Level& lv = levelOf(reg, lev);
  const int ni = lv.icells, nj = lv.jcells, nk = lv.kcells;
  if (ni < 1 || nj < 1 || nk < 1) return;
  const Strides cs = cellStrides(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const double* centre = lv.xyzCentre.at(0);
  const double* si = lv.si.at(0);
  const double* sj = lv.sj.at(0);
  const double* sk = lv.sk.at(0);

  auto interior = [&](long long l, long long r) { return centreDerivative(centre + 3 * l, centre + 3 * r); };
  // A boundary face (bounding cell b) of block face `face` at the in-face cell indices (c1, c2).
  auto boundary = [&](int face, int c1, int c2, long long l, long long r, long long b, long long node, int dir,
                      const double* s) {
    if (!isMirrorPatch(boundaryPatchType(reg, lv, face, c1, c2))) return interior(l, r);
    double xf[3];
    faceCentre(lv, ns, node, dir, xf);
    return mirrorDerivative(centre + 3 * b, xf, s);
  };

  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i <= ni; ++i) {
        const long long l = c + i - 1, r = c + i, node = n + i;
        const double* s = si + 3 * node;
        if (i == 0)
          f(l, r, s, boundary(1, j, k, l, r, r, node, 0, s));
        else if (i == ni)
          f(l, r, s, boundary(2, j, k, l, r, l, node, 0, s));
        else
          f(l, r, s, interior(l, r));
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
          f(l, r, s, boundary(3, k, i + 1, l, r, r, node, 1, s));
        else if (j == nj + 1)
          f(l, r, s, boundary(4, k, i + 1, l, r, l, node, 1, s));
        else
          f(l, r, s, interior(l, r));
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
          f(l, r, s, boundary(5, i + 1, j, l, r, r, node, 2, s));
        else if (k == nk + 1)
          f(l, r, s, boundary(6, i + 1, j, l, r, l, node, 2, s));
        else
          f(l, r, s, interior(l, r));
      }
    }
}

}  // namespace vorn
