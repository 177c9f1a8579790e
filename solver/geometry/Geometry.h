// Grid geometry: face vectors, cell volumes and cell centres of every level
// of a region, dummy layers included, and the metric checks. The kernels take
// their nodes as plain reals so that grid motion can call them on nodes of
// its own. computeMetrics is declared in Routines.h.
#pragma once

#include <algorithm>
#include <cmath>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn {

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

// The unit normal and the area of the face vector s: n = (s / area, area)
// with area = max(|s|, 1e-20), so that a collapsed face keeps a finite normal.
inline void faceNormalOf(const double* s, double* n) {
  const double area = std::max(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), 1.0e-20);
  n[0] = s[0] / area;
  n[1] = s[1] / area;
  n[2] = s[2] / area;
  n[3] = area;
}

// si, sj, sk of levels 1..nLevels: the vector of a face (area times unit
// normal, towards the lower index on a right-handed grid) is stored at the
// node index of the face's lowest corner.
void computeFaceVectors(Region& reg, int nLevels);
// vol of levels 1..nLevels; the dummy cells behind non-connection patches and
// at block edges and corners take the volume of the interior cell next to them.
void computeVolumes(Region& reg, int nLevels);
// limVolI, limVolJ, limVolK of level lev, where allocated, from vol and the
// face vectors: for the face between the cells c - step and c of a direction,
// the cube of the width of its two cells across it, (0.5 (vol(c - step) +
// vol(c)) / |S|)^3, at the node index of c, dummy layers included.
void computeLimiterVolumes(Region& reg, int lev);
// faceNormalI, faceNormalJ, faceNormalK of level lev, where allocated, from
// si, sj, sk: the unit normal and the area max(|S|, 1e-20) of every face.
void computeFaceNormals(Region& reg, int lev);
// xyzCentre of levels 1..nLevels (levels without the array are skipped),
// then the centre derivatives of their faces (computeCentreDerivatives).
void computeCellCentres(Region& reg, int nLevels);
// centreDerivI, centreDerivJ, centreDerivK of level lev, where allocated,
// from xyzCentre: centreDerivative between the two cells of every face of the
// interior cell rows, the faces on the block boundary included; and
// mirrorDeriv, where allocated: mirrorDerivative of every face on the block
// boundary from its boundary cell.
void computeCentreDerivatives(Region& reg, int lev);

// Position of the boundary face of block face `face` (1..6) at the in-face
// cell indices (c1, c2) in the level's mirrorDeriv[face - 1]: c1 runs fastest.
inline long long mirrorFaceIndex(const Level& l, int face, int c1, int c2) {
  const int n1 = face <= 2 ? l.jcells : (face <= 4 ? l.kcells : l.icells);
  return (c1 - 1) + static_cast<long long>(c2 - 1) * n1;
}

// Face vector of the quadrilateral p (x1, y1, z1, ..., z4; nodes in order
// around the face): half the cross product of its diagonals.
void faceVector(const double* p, double& sx, double& sy, double& sz);
// Volume of the hexahedron of 8 nodes (24 reals) whose six face vectors
// (18 reals, pointing out of the cell) are given.
void cellVolume(const double* nodes, const double* faceVectors, double& volume);
// Mean of the 8 nodes (24 reals).
void cellCentre(const double* nodes, double& xc, double& yc, double& zc);

// The coordinates of node n into p[0..2].
inline void gatherNode(const RealArray& xyz, int n, double* p) {
  const double* q = xyz.at(n);
  p[0] = q[0];
  p[1] = q[1];
  p[2] = q[2];
}

// Calls f(m, c, p) for every cell of level lev, dummy layers included (k
// outermost, then j, then i): m the node index of its lowest corner, c its
// cell index and p its eight nodes (24 reals) in the order of the kernels:
// (i,j,k), (i,j,k+1), (i,j+1,k+1), (i,j+1,k), then the same at i+1.
template <typename F>
inline void forEachCellNodes(const Region& reg, int lev, F&& f) {
  const Level& l = levelOf(reg, lev);
  const Box c = cellRangeWithDummies(reg, lev);
  const Strides ns = nodeStrides(reg, lev);
  const Strides cs = cellStrides(reg, lev);
  const int di = 1, dj = ns.di, dk = ns.dij;
  for (int k = c.kbeg; k <= c.kend; ++k)
    for (int j = c.jbeg; j <= c.jend; ++j)
      for (int i = c.ibeg; i <= c.iend; ++i) {
        const int m = linearIndex(i, j, k, ns);
        const int node[8] = {m, m + dk, m + dj + dk, m + dj, m + di, m + di + dk, m + di + dj + dk, m + di + dj};
        double p[24];
        for (int n = 0; n < 8; ++n) gatherNode(l.xyz, node[n], p + 3 * n);
        f(m, linearIndex(i, j, k, cs), static_cast<const double*>(p));
      }
}

// Metric checks of region r on every level: closure of the face vectors of
// every interior cell (error 80) and volumes of all cells (error 81).
void checkMetrics(Global& g, int r);

// Every face of region r (every level) on a patch whose condition takes the
// face's unit normal (the patch-type table's needsNormal) has an area:
// error 517 naming the region, the patch, its type, the level and the
// boundary cell of the first face without, and that an axis is a singular
// line (type 130).
void checkPatchNormals(Global& g, int r);

}  // namespace vorn
