#include <cmath>

#include "IndexHelpers.h"
#include "ModError.h"
#include "NodeExchange.h"

namespace vorn {

namespace {

// In-face index pair of a face (1 = i, 2 = j, 3 = k).
void inFaceDirections(int face, int& d1, int& d2) {
  if (face == 1 || face == 2) {
    d1 = 2; d2 = 3;
  } else if (face == 3 || face == 4) {
    d1 = 3; d2 = 1;
  } else {
    d1 = 1; d2 = 2;
  }
}

// Edge vector of a node box along direction dir: its last node in that
// direction minus its first corner.
void edgeVector(const Region& reg, const Box& b, int dir, double e[3]) {
  const Strides s = nodeStrides(reg, 1);
  const RealArray& xyz = levelOf(reg, 1).xyz;
  const int i2 = dir == 1 ? b.iend : b.ibeg;
  const int j2 = dir == 2 ? b.jend : b.jbeg;
  const int k2 = dir == 3 ? b.kend : b.kbeg;
  const double* p = xyz.at(linearIndex(b.ibeg, b.jbeg, b.kbeg, s));
  const double* q = xyz.at(linearIndex(i2, j2, k2, s));
  for (int d = 0; d < 3; ++d) e[d] = q[d] - p[d];
}

// Direction sign of a source range; a range of one cell takes it from the
// geometry: -1 when the source edge runs against the corresponding patch edge.
int directionSign(int beg, int end, const Region& reg, const Box& box, int dir, const Region& src,
                  const Box& srcBox, int srcDir) {
  if (beg > end) return -1;
  if (beg < end) return 1;
  double a[3], b[3];
  edgeVector(src, srcBox, srcDir, a);
  edgeVector(reg, box, dir, b);
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0.0 ? -1 : 1;
}

}  // namespace

void copyConnectionNodes(Global& g, Region& reg, Region& src, const Patch& p, const Patch& sp) {
  if (src.active == 0) errorStop(g, ERR_SOURCE_REGION_INACTIVE);

  const Box box = patchNodeRange(reg, p, 1);
  const Box srcBox = patchNodeRange(src, sp, 1);
  const Step s = faceStep(p);
  const Step ss = faceStep(sp);
  const Strides ns = nodeStrides(reg, 1);
  const Strides nss = nodeStrides(src, 1);

  int e1, e2, f1, f2;
  inFaceDirections(p.face, e1, e2);
  inFaceDirections(sp.face, f1, f2);
  const int dir1 = directionSign(p.srcBeg1, p.srcEnd1, reg, box, p.aligned != 0 ? e1 : e2, src, srcBox, f1);
  const int dir2 = directionSign(p.srcBeg2, p.srcEnd2, reg, box, p.aligned != 0 ? e2 : e1, src, srcBox, f2);

  // The source box one node layer inside the source region: the first dummy
  // layer behind the patch maps onto it.
  Box inner = srcBox;
  inner.ibeg += ss.di;
  inner.iend += ss.di;
  inner.jbeg += ss.dj;
  inner.jend += ss.dj;
  inner.kbeg += ss.dk;
  inner.kend += ss.dk;
  const PatchTransform t = patchTransform(p.face, sp.face, dir1, dir2, p.aligned, s, ss, box, inner);

  RealArray& xyz = levelOf(reg, 1).xyz;
  const RealArray& sxyz = levelOf(src, 1).xyz;
  const double cosA = std::cos(p.angle), sinA = std::sin(p.angle);
  const int out = s.di + s.dj * ns.di + s.dk * ns.dij;  // linear step into the region
  for (int l = 1; l <= reg.dumcells; ++l)
    for (int k = box.kbeg; k <= box.kend; ++k)
      for (int j = box.jbeg; j <= box.jend; ++j)
        for (int i = box.ibeg; i <= box.iend; ++i) {
          const int b = linearIndex(i, j, k, ns);
          const int d = b - l * out;
          const double* q = sxyz.at(mapPatchLinear(i - l * s.di, j - l * s.dj, k - l * s.dk, t, nss.di, nss.dij));
          double* x = xyz.at(d);
          if (p.bcType == BC_CONNECT) {
            x[0] = q[0];
            x[1] = q[1];
            x[2] = q[2];
          } else if (p.bcType == BC_PERIODIC) {
            // The offset between the periodic boundaries, from the pair of
            // coinciding boundary nodes.
            const double* xb = xyz.at(b);
            const double* qb = sxyz.at(mapPatchLinear(i, j, k, t, nss.di, nss.dij));
            x[0] = xb[0] + (q[0] - qb[0]);
            x[1] = xb[1] + (q[1] - qb[1]);
            x[2] = xb[2] + (q[2] - qb[2]);
          } else {
            const double y = q[1], z = q[2];
            x[0] = q[0];
            x[1] = cosA * y + sinA * z;
            x[2] = cosA * z - sinA * y;
          }
        }
}

}  // namespace vorn
