// Helpers shared by the face-based kernels of the discretisation: raw views of
// the level arrays addressed by linear index, the loops over the faces of one
// index direction in storage order, and the perfect-gas ratio of specific heats.
#pragma once

#include "Global.h"
#include "IndexHelpers.h"
#include "WallFaces.h"

namespace vorn::disc {

// Pointer view of an array with the component first: at(idx) points to the
// first component of linear index idx. No bounds check.
template <typename T>
struct ArrayView {
  T* base = nullptr;
  long long lo = 0;
  long long n = 1;
  T* at(long long idx) const { return base + (idx - lo) * n; }
};

inline ArrayView<double> viewOf(RealArray& a) { return {a.data(), a.lo2(), a.stride()}; }
inline ArrayView<const double> viewOf(const RealArray& a) { return {a.data(), a.lo2(), a.stride()}; }

// Ratio of specific heats from cp and the molar mass.
inline double gammaOf(double cp, double molarMass) { return cp / (cp - UNIVERSAL_GAS_CONSTANT / molarMass); }

// Cell stride of index direction dir (0 = i, 1 = j, 2 = k).
inline long long dirStride(const Strides& s, int dir) { return dir == 0 ? 1 : (dir == 1 ? s.di : s.dij); }

// Calls f(cell, node) for the faces of direction dir (0 = i, 1 = j, 2 = k)
// whose upper cell runs over the interior box with its range in dir widened
// by firstOffset at the low end and lastOffset at the high end; cell is the
// linear index of the upper cell, node that of the face. Loops k, j, i with i
// innermost, so the arrays are swept in storage order.
template <typename F>
inline void forEachFace(const Box& interior, int dir, int firstOffset, int lastOffset, const Strides& cs,
                        const Strides& ns, F&& f) {
  Box b = interior;
  if (dir == 0) {
    b.ibeg += firstOffset;
    b.iend += lastOffset;
  } else if (dir == 1) {
    b.jbeg += firstOffset;
    b.jend += lastOffset;
  } else {
    b.kbeg += firstOffset;
    b.kend += lastOffset;
  }
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
      for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) f(c, n);
    }
  }
}

// Calls f(cell, node) as forEachFace does for every face of direction dir of
// the region's level lev, the faces on the block boundary included, except
// the boundary faces of walls, through which no dissipation passes
// (isClosedWall, WallFaces.h).
template <typename F>
inline void forEachDissipationFace(const Region& reg, int lev, int dir, const Strides& cs, const Strides& ns, F&& f) {
  const Level& lv = levelOf(reg, lev);
  const Box in = cellRange(reg, lev);
  Box b = in;
  if (dir == 0) ++b.iend;
  else if (dir == 1) ++b.jend;
  else ++b.kend;
  for (int k = b.kbeg; k <= b.kend; ++k) {
    for (int j = b.jbeg; j <= b.jend; ++j) {
      long long c = linearIndex(b.ibeg, j, k, cs.di, cs.dij);
      long long n = linearIndex(b.ibeg, j, k, ns.di, ns.dij);
      // Wall faces at the ends of an i-line, or a whole row of j- or k-faces on the block boundary.
      bool lowClosed = false, highClosed = false;
      int rowFace = 0;
      if (dir == 0) {
        lowClosed = onClosedWall(reg, lv, 1, in.ibeg, j, k);
        highClosed = onClosedWall(reg, lv, 2, in.iend, j, k);
      } else if (dir == 1) {
        rowFace = j == b.jbeg ? 3 : (j == b.jend ? 4 : 0);
      } else {
        rowFace = k == b.kbeg ? 5 : (k == b.kend ? 6 : 0);
      }
      for (int i = b.ibeg; i <= b.iend; ++i, ++c, ++n) {
        if (dir == 0) {
          if ((i == b.ibeg && lowClosed) || (i == b.iend && highClosed)) continue;
        } else if (rowFace != 0) {
          const int jb = rowFace == 3 ? in.jbeg : (rowFace == 4 ? in.jend : j);
          const int kb = rowFace == 5 ? in.kbeg : (rowFace == 6 ? in.kend : k);
          if (onClosedWall(reg, lv, rowFace, i, jb, kb)) continue;
        }
        f(c, n);
      }
    }
  }
}

}  // namespace vorn::disc
