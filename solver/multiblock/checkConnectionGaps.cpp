#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Format.h"
#include "IndexHelpers.h"
#include "NodeExchange.h"
#include "PatchTypes.h"
#include "Routines.h"
#include "StartUp.h"

namespace vorn {

namespace {

// A gap between matched nodes above this fraction of the longest grid line
// segment at the node: the faces do not meet. Grids written as text carry
// about seven digits, which stays far below it.
constexpr double kGapTolerance = 1.0e-2;

double distance(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The pair of matched nodes whose distance is largest relative to the grid
// line segments at the node: the pair that sets off the warning.
struct Gap {
  double ratio = 0.0;       // largest distance relative to the local segment length
  double size = 0.0;        // the distance there
  int i = 0, j = 0, k = 0;  // its node
};

// The longest of the grid line segments of reg that end in node (i, j, k)
// (level 1, nodes 1..n+1).
double longestSegment(const Region& reg, int i, int j, int k) {
  const Level& l = levelOf(reg, 1);
  const Strides ns = nodeStrides(reg, 1);
  const double* x = l.xyz.at(linearIndex(i, j, k, ns));
  const int n[3] = {l.icells + 1, l.jcells + 1, l.kcells + 1};
  double h = 0.0;
  for (int d = 0; d < 3; ++d)
    for (int s : {-1, 1}) {
      int m[3] = {i, j, k};
      m[d] += s;
      if (m[d] < 1 || m[d] > n[d]) continue;
      h = std::max(h, distance(x, l.xyz.at(linearIndex(m[0], m[1], m[2], ns))));
    }
  return h;
}

// Every node of connection patch p of reg against its matched node of the
// source patch, moved by the patch's rotation or translation where the
// connection is periodic.
Gap patchGap(const Region& reg, const Region& src, const Patch& p, const Patch& sp) {
  const Box box = patchNodeRange(reg, p, 1);
  const Strides ns = nodeStrides(reg, 1);
  const Strides nss = nodeStrides(src, 1);
  const RealArray& xyz = levelOf(reg, 1).xyz;
  const RealArray& sxyz = levelOf(src, 1).xyz;
  const PatchTransform t = connectionNodeTransform(reg, src, p, sp, xyz, sxyz);
  const Periodicity periodicity = patchType(p.bcType).periodicity;
  const double cosA = std::cos(p.angle), sinA = std::sin(p.angle);

  // Translational periodicity: the offset of the first pair of nodes is the
  // offset of every pair.
  const double* x0 = xyz.at(linearIndex(box.ibeg, box.jbeg, box.kbeg, ns));
  const double* q0 = sxyz.at(mapPatchLinear(box.ibeg, box.jbeg, box.kbeg, t, nss.di, nss.dij));
  Gap gap;
  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int j = box.jbeg; j <= box.jend; ++j)
      for (int i = box.ibeg; i <= box.iend; ++i) {
        const double* x = xyz.at(linearIndex(i, j, k, ns));
        const double* q = sxyz.at(mapPatchLinear(i, j, k, t, nss.di, nss.dij));
        double image[3] = {q[0], q[1], q[2]};
        if (periodicity == Periodicity::Translational) {
          for (int d = 0; d < 3; ++d) image[d] = q[d] + (x0[d] - q0[d]);
        } else if (periodicity != Periodicity::None) {
          image[1] = cosA * q[1] + sinA * q[2];
          image[2] = cosA * q[2] - sinA * q[1];
        }
        const double size = distance(x, image);
        if (size == 0.0) continue;
        const double h = longestSegment(reg, i, j, k);
        const double ratio = h > 0.0 ? size / h : HUGE_VAL;
        if (ratio > gap.ratio) gap = {ratio, size, i, j, k};
      }
  return gap;
}

}  // namespace

void checkConnectionGaps(Global& g) {
  if (g.verbLevel == VERBOSITY_QUIET) return;
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!patchType(patch.bcType).copiesSource) continue;
      const Region& src = regionOf(g, patch.srcRegion);
      if (src.proc != g.myProc || src.active == 0) continue;
      // Each pair of connected faces once, from the side listed first.
      if (patch.srcRegion < r || (patch.srcRegion == r && patch.srcPatch < p)) continue;
      const Gap gap = patchGap(reg, src, patch, patchOf(levelOf(src, 1), patch.srcPatch));
      if (!(gap.ratio > kGapTolerance)) continue;
      std::fputs(("WARNING - connected faces do not meet: " +
                  formatField("('region ',I5,', patch ',I3,' and region ',I5,', patch ',I3)",
                              {r, p, patch.srcRegion, patch.srcPatch}) +
                  ", largest gap between matched nodes for the grid spacing" + formatField("(1PE12.5)", {gap.size}) +
                  " m (" + formatField("(1PE10.3)", {gap.ratio}) +
                  " of the longest grid line segment at the node)" +
                  formatField("(', at node i,j,k= ',3I6)", {gap.i, gap.j, gap.k}) + "\n")
                     .c_str(),
                 stdout);
    }
  }
  std::fflush(stdout);
}

}  // namespace vorn
