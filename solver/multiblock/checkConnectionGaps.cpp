#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Format.h"
#include "IndexHelpers.h"
#include "ModError.h"
#include "NodeExchange.h"
#include "PatchTypes.h"
#include "Routines.h"
#include "StartUp.h"

namespace vorn {

namespace {

// A gap between matched nodes above this fraction of the longest grid line
// segment at the node: the faces do not meet, which is warned of. Grids
// written as text carry about seven digits, which stays far below it.
constexpr double kGapTolerance = 1.0e-2;
// A gap longer than the longest segment at the node: the matched nodes are
// not neighbours. A periodic pair with such a node has a wrong angle, sign,
// offset or range, and the run stops before the metrics of the dummy cells;
// a plain connection stops only when most of its matched nodes lie so far
// apart (a wrong partner or range moves every node), since a grid may pinch
// single nodes of a connection, as a C-grid's wake cut from the two corners
// of a blunt trailing edge does.
constexpr double kApartTolerance = 1.0;

double distance(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The pair of matched nodes whose distance is largest relative to the grid
// line segments at the node: the pair that sets off the warning.
struct Gap {
  double ratio = 0.0;       // largest distance relative to the local segment length
  double size = 0.0;        // the distance there
  int i = 0, j = 0, k = 0;  // its node
  int nodes = 0;            // matched nodes of the patch
  int apart = 0;            // those further apart than kApartTolerance segments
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

// Calls fn(i, j, k, x, q) for every node (i, j, k) of connection patch p of
// reg with its coordinates x and those of its matched node q of the source
// patch sp of src.
template <typename Fn>
void forEachMatchedNode(const Region& reg, const Region& src, const Patch& p, const Patch& sp, Fn&& fn) {
  const Box box = patchNodeRange(reg, p, 1);
  const Strides ns = nodeStrides(reg, 1);
  const Strides nss = nodeStrides(src, 1);
  const RealArray& xyz = levelOf(reg, 1).xyz;
  const RealArray& sxyz = levelOf(src, 1).xyz;
  const PatchTransform t = connectionNodeTransform(reg, src, p, sp, xyz, sxyz);
  for (int k = box.kbeg; k <= box.kend; ++k)
    for (int j = box.jbeg; j <= box.jend; ++j)
      for (int i = box.ibeg; i <= box.iend; ++i)
        fn(i, j, k, xyz.at(linearIndex(i, j, k, ns)), sxyz.at(mapPatchLinear(i, j, k, t, nss.di, nss.dij)));
}

// Every node of connection patch p of reg against its matched node of the
// source patch, moved by the rotation `angle` (rotational periodicity) or by
// the patch's own offset (translational periodicity: that of its first pair
// of nodes).
Gap patchGap(const Region& reg, const Region& src, const Patch& p, const Patch& sp, double angle) {
  const Periodicity periodicity = patchType(p.bcType).periodicity;
  const double cosA = std::cos(angle), sinA = std::sin(angle);
  const double* x0 = nullptr;
  const double* q0 = nullptr;
  Gap gap;
  forEachMatchedNode(reg, src, p, sp, [&](int i, int j, int k, const double* x, const double* q) {
    if (x0 == nullptr) {
      x0 = x;
      q0 = q;
    }
    double image[3] = {q[0], q[1], q[2]};
    if (periodicity == Periodicity::Translational) {
      for (int d = 0; d < 3; ++d) image[d] = q[d] + (x0[d] - q0[d]);
    } else if (periodicity != Periodicity::None) {
      image[1] = cosA * q[1] + sinA * q[2];
      image[2] = cosA * q[2] - sinA * q[1];
    }
    ++gap.nodes;
    const double size = distance(x, image);
    if (size == 0.0) return;
    const double h = longestSegment(reg, i, j, k);
    const double ratio = h > 0.0 ? size / h : HUGE_VAL;
    if (ratio > kApartTolerance) ++gap.apart;
    if (ratio > gap.ratio) {
      gap.ratio = ratio;
      gap.size = size;
      gap.i = i;
      gap.j = j;
      gap.k = k;
    }
  });
  return gap;
}

// The rotation about x that takes the source node matched with the node of
// patch p farthest from the axis onto that node: the angle at which the
// faces meet, if any does.
double meetingAngle(const Region& reg, const Region& src, const Patch& p, const Patch& sp) {
  double radius = -1.0, angle = 0.0;
  forEachMatchedNode(reg, src, p, sp, [&](int, int, int, const double* x, const double* q) {
    const double r = std::hypot(x[1], x[2]);
    if (!(r > radius)) return;
    radius = r;
    angle = std::atan2(x[1] * q[2] - x[2] * q[1], x[1] * q[1] + x[2] * q[2]);
  });
  return angle;
}

// An angle in radians with 17 significant digits, after one blank.
std::string radians(double angle) {
  const std::string field = formatField("(1PE24.16)", {angle});
  return " " + field.substr(field.find_first_not_of(' '));
}

std::string pairText(int r, int p, const Patch& patch) {
  return formatField("('region ',I5,', patch ',I3,' and region ',I5,', patch ',I3)",
                     {r, p, patch.srcRegion, patch.srcPatch});
}

// Matched nodes further apart than the grid line segment at the node: error
// 515 naming the pair, the gap, the node and, for a rotation, the angle of
// the patch and the one at which the faces meet; for a plain connection how
// many of its matched nodes lie so far apart.
[[noreturn]] void facesApart(const Global& g, int r, int p, const Patch& patch, const Region& reg, const Region& src,
                             const Patch& sp, const Gap& gap) {
  std::string text = pairText(r, p, patch) + ": gap between matched nodes" + formatField("(1PE12.5)", {gap.size}) +
                     " m," + formatField("(1PE10.3)", {gap.ratio}) +
                     " times the longest grid line segment at the node" +
                     formatField("(', at node i,j,k= ',3I6)", {gap.i, gap.j, gap.k});
  if (patchType(patch.bcType).periodicity == Periodicity::Rotational) {
    text += "; rotation angle of the patch" + radians(patch.angle) + " rad";
    const double meet = meetingAngle(reg, src, patch, sp);
    if (patchGap(reg, src, patch, sp, meet).ratio > kGapTolerance)
      text += ", no rotation about the x axis brings the faces together";
    else
      text += ", the faces meet at" + radians(meet) + " rad (angles of the topology in radians)";
  }
  if (patchType(patch.bcType).periodicity == Periodicity::None)
    text += "; " + std::to_string(gap.apart) + " of " + std::to_string(gap.nodes) +
            " matched nodes lie further apart than the longest grid line segment at their node";
  errorStop(g, ERR_CONNECTED_FACES_APART, text);
}

}  // namespace

void checkConnectionGaps(Global& g) {
  for (int r = 1; r <= g.nRegions; ++r) {
    const Region& reg = regionOf(g, r);
    if (!isOwned(g, reg)) continue;
    for (int p = 1; p <= reg.nPatches; ++p) {
      const Patch& patch = patchOf(levelOf(reg, 1), p);
      if (!patchType(patch.bcType).copiesSource) continue;
      const Region& src = regionOf(g, patch.srcRegion);
      if (src.proc != g.myProc || src.active == 0) continue;
      // A periodic patch turns or moves its partner's nodes by its own angle
      // or offset, so both patches of such a pair are checked; the two
      // patches of a plain connection match the same nodes, checked once from
      // the one listed first.
      const bool ownMotion = patchType(patch.bcType).periodicity != Periodicity::None;
      if (!ownMotion && (patch.srcRegion < r || (patch.srcRegion == r && patch.srcPatch < p))) continue;
      const Patch& sp = patchOf(levelOf(src, 1), patch.srcPatch);
      const Gap gap = patchGap(reg, src, patch, sp, patch.angle);
      if (ownMotion ? gap.ratio > kApartTolerance : 2 * gap.apart > gap.nodes)
        facesApart(g, r, p, patch, reg, src, sp, gap);
      if (!(gap.ratio > kGapTolerance) || !isAnnounced(g)) continue;
      std::fputs(("WARNING - connected faces do not meet: " + pairText(r, p, patch) +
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
