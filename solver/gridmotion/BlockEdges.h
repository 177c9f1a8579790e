// Block geometry shared by the stages of the transfinite interpolation: the
// block edges in the order of the edge flags, the edges of each face, the
// node indexing of level 1 and the lengths of grid lines.
#pragma once

#include <cmath>

#include "Global.h"
#include "IndexHelpers.h"

namespace vorn::blockedges {

// A block edge: the direction it runs along (0 i, 1 j, 2 k), its fixed node
// index in the two other directions (0: index 1, 1: index n+1; -1 along the
// edge), and the two faces between which it runs.
struct EdgeDef {
  int dir;
  int at[3];
  int between[2];
};

inline constexpr EdgeDef kEdges[12] = {
    {2, {0, 0, -1}, {5, 6}}, {1, {0, -1, 1}, {3, 4}}, {2, {0, 1, -1}, {5, 6}}, {1, {0, -1, 0}, {3, 4}},
    {2, {1, 0, -1}, {5, 6}}, {1, {1, -1, 1}, {3, 4}}, {2, {1, 1, -1}, {5, 6}}, {1, {1, -1, 0}, {3, 4}},
    {0, {-1, 0, 0}, {1, 2}}, {0, {-1, 0, 1}, {1, 2}}, {0, {-1, 1, 0}, {1, 2}}, {0, {-1, 1, 1}, {1, 2}},
};

// The four edges of each face 1..6.
inline constexpr int kFaceEdges[6][4] = {{1, 2, 3, 4},   {5, 6, 7, 8},  {1, 5, 9, 10},
                                         {3, 7, 11, 12}, {4, 8, 9, 11}, {2, 6, 10, 12}};

// Level-1 block nodes: counts n + 1 per direction and the linear strides.
struct NodeGrid {
  int last[3];    // n_i + 1, n_j + 1, n_k + 1
  int stride[3];  // 1, di, dij
  int index(const int idx[3]) const { return idx[0] + (idx[1] - 1) * stride[1] + (idx[2] - 1) * stride[2]; }
};

inline NodeGrid nodeGrid(const Region& reg) {
  const Level& l = levelOf(reg, 1);
  const Strides s = nodeStrides(reg, 1);
  return {{l.icells + 1, l.jcells + 1, l.kcells + 1}, {1, s.di, s.dij}};
}

// Total length of the grid line along dir through the node idx.
inline double lineLength(int dir, const int idx[3], const RealArray& arcLenI, const RealArray& arcLenJ,
                         const RealArray& arcLenK) {
  if (dir == 0) return arcLenI(idx[1], idx[2]);
  if (dir == 1) return arcLenJ(idx[2], idx[0]);
  return arcLenK(idx[0], idx[1]);
}

// Normalised arc length; a line of zero length gives 0.
inline double fraction(double c, double length) { return length > 0.0 ? c / length : 0.0; }

inline double distance(const double* p, const double* q) {
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace vorn::blockedges
