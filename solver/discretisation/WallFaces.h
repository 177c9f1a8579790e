// Block-boundary faces of walls and symmetry planes as the face-based kernels
// see them: which patch covers a boundary face, whether dissipation may pass
// through it, and the direction and length over which the normal derivative
// at a face is formed from the states on its two sides.
//
// Behind every patch but a connection the dummy cells are flat (their centres
// lie on the boundary face), and what the boundary conditions store in them
// decides where the stored value belongs: the face value itself (inflow
// states, characteristic states, prescribed turbulence values) belongs to the
// dummy cell's own centre on the face; the mirror image of the boundary
// cell's state (walls, symmetry planes) to the mirror image of the boundary
// cell's centre, twice as far from it along the face normal; a linear
// extrapolation from the boundary cell and the next cell inward to the
// reflection of that next cell's centre through the boundary cell's centre.
// The diffusion kernels (flow and turbulence variables) say per face what
// their dummy cell holds, and forEachGradientFace takes the normal
// derivative at that face over the matching distance.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Geometry.h"
#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

// What the first dummy cell behind a boundary face holds.
enum class DummyValue {
  AtCentre,      // the value at its own centre: a connection's cell, or the face value behind a flat dummy cell
  MirrorImage,   // the boundary cell's state mirrored at the face
  Extrapolated,  // the linear extrapolation from the boundary cell and the next cell inward
  Blend,         // a blend of the extrapolation and a value at its own centre
};

// What the first dummy cell holds, with the share of the extrapolation in a
// blend (the rest the value at its own centre).
struct DummyHolding {
  DummyValue value = DummyValue::AtCentre;
  double extrapolatedShare = 0.0;
};
inline DummyHolding holdingOf(DummyValue v) { return {v, 0.0}; }
inline DummyHolding holdingOf(const DummyHolding& h) { return h; }

// A boundary face of a region's current level as the kernels' rules for the
// dummy value see it.
struct BoundaryFaceCell {
  const Patch* patch = nullptr;  // the patch that covers the face, or none
  int face = 0;                  // block face 1..6
  long long cell = 0;            // boundary cell (linear index)
  int i = 0, j = 0, k = 0;       // its indices
  const double* s = nullptr;     // stored face vector; times +1 on faces 1, 3, 5 and -1 on 2, 4, 6 it points out
};

// Patch types through whose faces no artificial or upwind dissipation passes,
// in any component: slip, no-slip and injection walls (symmetry planes keep
// theirs; their mass and energy components vanish by the mirror state).
inline bool isClosedWall(int bcType) { return patchType(bcType).closedToDissipation; }

// The patch of level lv that covers the boundary face of block face `face`
// (1..6) at the in-face cell indices (c1, c2) (j, k on faces 1 and 2; k, i on
// 3 and 4; i, j on 5 and 6), or null when no patch covers it.
inline const Patch* boundaryPatch(const Region& reg, const Level& lv, int face, int c1, int c2) {
  const int n = std::min(reg.nPatches, static_cast<int>(lv.patch.size()));
  for (int p = 1; p <= n; ++p) {
    const Patch& pa = patchOf(lv, p);
    if (pa.face == face && c1 >= pa.beg1 && c1 <= pa.end1 && c2 >= pa.beg2 && c2 <= pa.end2) return &pa;
  }
  return nullptr;
}

// boundaryPatch for a line of boundary faces of block face `face`: out[v] for
// v = 1..n is the patch at the in-face indices (v, fixed) when alongFirst,
// else (fixed, v). The patches are laid in from the last to the first, so
// that where two overlap the first one wins, as in boundaryPatch.
inline void boundaryPatchesAlong(const Region& reg, const Level& lv, int face, bool alongFirst, int fixed, int n,
                                 const Patch** out) {
  std::fill(out + 1, out + n + 1, nullptr);
  for (int p = std::min(reg.nPatches, static_cast<int>(lv.patch.size())); p >= 1; --p) {
    const Patch& pa = patchOf(lv, p);
    if (pa.face != face) continue;
    const int fixLo = alongFirst ? pa.beg2 : pa.beg1, fixHi = alongFirst ? pa.end2 : pa.end1;
    if (fixed < fixLo || fixed > fixHi) continue;
    const int lo = std::max(alongFirst ? pa.beg1 : pa.beg2, 1);
    const int hi = std::min(alongFirst ? pa.end1 : pa.end2, n);
    for (int v = lo; v <= hi; ++v) out[v] = &pa;
  }
}

// bcType of that patch, or 0 when no patch covers the face.
inline int boundaryPatchType(const Region& reg, const Level& lv, int face, int c1, int c2) {
  const Patch* p = boundaryPatch(reg, lv, face, c1, c2);
  return p != nullptr ? p->bcType : 0;
}

// Whether the face of boundary cell (i, j, k) on block face `face` lies on a
// wall through which no dissipation passes (isClosedWall).
inline bool onClosedWall(const Region& reg, const Level& lv, int face, int i, int j, int k) {
  int c1, c2;
  inFaceIndices(face, i, j, k, c1, c2);
  return isClosedWall(boundaryPatchType(reg, lv, face, c1, c2));
}

// Calls f(l, r, s, d) for every face of the region's current level, the
// faces on the block boundary included (their outer cell being the first
// dummy cell): first the i-faces, then the j- and k-faces, i innermost. l and
// r are the linear indices of the lower and higher cell, s points to the face
// vector and d is the normal derivative of the face. At a boundary face
// holds(const BoundaryFaceCell&) says what the dummy cell holds (a
// DummyValue, or a DummyHolding): the mirror image takes mirrorDerivative
// from the boundary cell, the extrapolation centreDerivative to the
// reflection of the next cell's centre through the boundary cell's, a value
// at the dummy cell's centre (and every interior face) centreDerivative
// between the two cell centres, and a blend of the extrapolation (share w)
// and a value at the dummy cell's centre, which for linear data is the value
// at w times the reflected centre plus 1 - w times the dummy cell's centre,
// centreDerivative to that point.
template <typename Holds, typename F>
inline void forEachGradientFace(const Region& reg, Holds&& holds, F&& f) {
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

  // Between two cell centres: stored with the grid where the level holds it.
  const double* stored[3] = {lv.centreDerivI.allocated() ? lv.centreDerivI.at(0) : nullptr,
                             lv.centreDerivJ.allocated() ? lv.centreDerivJ.at(0) : nullptr,
                             lv.centreDerivK.allocated() ? lv.centreDerivK.at(0) : nullptr};
  auto interior = [&](long long l, long long r, long long node, int dir) {
    if (const double* d = stored[dir]) {
      d += 4 * node;
      return FaceDerivative{d[0], d[1], d[2], d[3]};
    }
    return centreDerivative(centre + 3 * l, centre + 3 * r);
  };
  // A boundary face of block face `face` covered by patch pa (boundaryPatch),
  // bounding cell b = (i, j, k), at node index `node` of direction dir.
  auto boundary = [&](const Patch* pa, int face, int i, int j, int k, long long l, long long r, long long b,
                      long long node, int dir, const double* s) {
    int c1, c2;
    inFaceIndices(face, i, j, k, c1, c2);
    const BoundaryFaceCell fc{pa, face, b, i, j, k, s};
    const DummyHolding held = holdingOf(holds(static_cast<const BoundaryFaceCell&>(fc)));
    switch (held.value) {
      case DummyValue::MirrorImage: {
        const RealArray& m = lv.mirrorDeriv[static_cast<std::size_t>(face - 1)];
        if (m.allocated()) {
          const double* d = m.at(mirrorFaceIndex(lv, face, c1, c2));
          return FaceDerivative{d[0], d[1], d[2], d[3]};
        }
        double xf[3];
        faceCentre(lv, ns, node, dir, xf);
        return mirrorDerivative(centre + 3 * b, xf, s);
      }
      case DummyValue::Extrapolated:
      case DummyValue::Blend: {
        const long long dummy = b == l ? r : l;
        const long long next = 2 * b - dummy;
        const double* xb = centre + 3 * b;
        const double* xn = centre + 3 * next;
        double xe[3] = {2.0 * xb[0] - xn[0], 2.0 * xb[1] - xn[1], 2.0 * xb[2] - xn[2]};
        if (held.value == DummyValue::Blend) {
          const double* xd = centre + 3 * dummy;
          const double w = held.extrapolatedShare;
          for (int d = 0; d < 3; ++d) xe[d] = w * xe[d] + (1.0 - w) * xd[d];
        }
        return b == r ? centreDerivative(xe, xb) : centreDerivative(xb, xe);
      }
      case DummyValue::AtCentre:
        break;
    }
    return interior(l, r, node, dir);
  };

  // The patches of the boundary faces, one line of faces at a time: along j
  // for block faces 1 and 2 (per k), along i for the others (per row).
  std::vector<const Patch*> lowerLine(static_cast<std::size_t>(std::max(ni, nj)) + 1);
  std::vector<const Patch*> upperLine(lowerLine.size());
  const Patch** lower = lowerLine.data();
  const Patch** upper = upperLine.data();

  for (int k = 1; k <= nk; ++k) {
    boundaryPatchesAlong(reg, lv, 1, true, k, nj, lower);
    boundaryPatchesAlong(reg, lv, 2, true, k, nj, upper);
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      for (int i = 0; i <= ni; ++i) {
        const long long l = c + i - 1, r = c + i, node = n + i;
        const double* s = si + 3 * node;
        const FaceDerivative d = i == 0    ? boundary(lower[j], 1, 1, j, k, l, r, r, node, 0, s)
                                 : i == ni ? boundary(upper[j], 2, ni, j, k, l, r, l, node, 0, s)
                                           : interior(l, r, node, 0);
        f(l, r, s, d);
      }
    }
  }
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj + 1; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      if (j == 1) boundaryPatchesAlong(reg, lv, 3, false, k, ni, lower);
      if (j == nj + 1) boundaryPatchesAlong(reg, lv, 4, false, k, ni, upper);
      for (int i = 0; i < ni; ++i) {
        const long long l = c + i - cs.di, r = c + i, node = n + i;
        const double* s = sj + 3 * node;
        const FaceDerivative d = j == 1        ? boundary(lower[i + 1], 3, i + 1, 1, k, l, r, r, node, 1, s)
                                 : j == nj + 1 ? boundary(upper[i + 1], 4, i + 1, nj, k, l, r, l, node, 1, s)
                                               : interior(l, r, node, 1);
        f(l, r, s, d);
      }
    }
  for (int k = 1; k <= nk + 1; ++k)
    for (int j = 1; j <= nj; ++j) {
      const long long c = linearIndex(1, j, k, cs.di, cs.dij);
      const long long n = linearIndex(1, j, k, ns.di, ns.dij);
      if (k == 1) boundaryPatchesAlong(reg, lv, 5, true, j, ni, lower);
      if (k == nk + 1) boundaryPatchesAlong(reg, lv, 6, true, j, ni, upper);
      for (int i = 0; i < ni; ++i) {
        const long long l = c + i - cs.dij, r = c + i, node = n + i;
        const double* s = sk + 3 * node;
        const FaceDerivative d = k == 1        ? boundary(lower[i + 1], 5, i + 1, j, 1, l, r, r, node, 2, s)
                                 : k == nk + 1 ? boundary(upper[i + 1], 6, i + 1, j, nk, l, r, l, node, 2, s)
                                               : interior(l, r, node, 2);
        f(l, r, s, d);
      }
    }
}

}  // namespace vorn
