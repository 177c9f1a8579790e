#include "CoarseLevels.h"
#include "IndexHelpers.h"

namespace vorn {

namespace {

void copyNode(RealArray& xyz, int to, int from) {
  double* d = xyz.at(to);
  const double* s = xyz.at(from);
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

}  // namespace

void copyDummyNodes(Region& reg, int nLevels) {
  const int nd = reg.dumcells;
  for (int l = 1; l <= nLevels; ++l) {
    Level& lev = levelOf(reg, l);
    RealArray& xyz = lev.xyz;
    const Strides s = nodeStrides(reg, l);
    const int ni = lev.icells, nj = lev.jcells, nk = lev.kcells;
    // Ranges of all nodes, dummy layers included.
    const int i0 = 1 - nd, i1 = ni + nd + 1;
    const int j0 = 1 - nd, j1 = nj + nd + 1;

    // i-faces over interior j and k; then j-faces over all i and interior k;
    // then k-faces over all i and j, so that edges and corners are filled too.
    for (int k = 1; k <= nk + 1; ++k) {
      for (int j = 1; j <= nj + 1; ++j) {
        for (int i = 1 - nd; i <= 0; ++i) copyNode(xyz, linearIndex(i, j, k, s), linearIndex(1, j, k, s));
        for (int i = ni + 2; i <= ni + nd + 1; ++i)
          copyNode(xyz, linearIndex(i, j, k, s), linearIndex(ni + 1, j, k, s));
      }
    }
    for (int k = 1; k <= nk + 1; ++k) {
      for (int i = i0; i <= i1; ++i) {
        for (int j = 1 - nd; j <= 0; ++j) copyNode(xyz, linearIndex(i, j, k, s), linearIndex(i, 1, k, s));
        for (int j = nj + 2; j <= nj + nd + 1; ++j)
          copyNode(xyz, linearIndex(i, j, k, s), linearIndex(i, nj + 1, k, s));
      }
    }
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        for (int k = 1 - nd; k <= 0; ++k) copyNode(xyz, linearIndex(i, j, k, s), linearIndex(i, j, 1, s));
        for (int k = nk + 2; k <= nk + nd + 1; ++k)
          copyNode(xyz, linearIndex(i, j, k, s), linearIndex(i, j, nk + 1, s));
      }
    }
  }
}

}  // namespace vorn
