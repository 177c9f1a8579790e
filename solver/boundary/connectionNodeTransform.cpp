#include "IndexHelpers.h"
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
void edgeVector(const Region& reg, const RealArray& xyz, const Box& b, int dir, double e[3]) {
  const Strides s = nodeStrides(reg, 1);
  const int i2 = dir == 1 ? b.iend : b.ibeg;
  const int j2 = dir == 2 ? b.jend : b.jbeg;
  const int k2 = dir == 3 ? b.kend : b.kbeg;
  const double* p = xyz.at(linearIndex(b.ibeg, b.jbeg, b.kbeg, s));
  const double* q = xyz.at(linearIndex(i2, j2, k2, s));
  for (int d = 0; d < 3; ++d) e[d] = q[d] - p[d];
}

// Direction sign of a source range; a range of one cell takes it from the
// geometry: -1 when the source edge runs against the corresponding patch edge.
int directionSign(int beg, int end, const Region& reg, const RealArray& xyz, const Box& box, int dir,
                  const Region& src, const RealArray& srcXyz, const Box& srcBox, int srcDir) {
  if (beg > end) return -1;
  if (beg < end) return 1;
  double a[3], b[3];
  edgeVector(src, srcXyz, srcBox, srcDir, a);
  edgeVector(reg, xyz, box, dir, b);
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < 0.0 ? -1 : 1;
}

}  // namespace

PatchTransform connectionNodeTransform(const Region& reg, const Region& src, const Patch& p, const Patch& sp,
                                       const RealArray& xyz, const RealArray& srcXyz) {
  const Box box = patchNodeRange(reg, p, 1);
  const Box srcBox = patchNodeRange(src, sp, 1);
  const Step s = faceStep(p);
  const Step ss = faceStep(sp);

  int e1, e2, f1, f2;
  inFaceDirections(p.face, e1, e2);
  inFaceDirections(sp.face, f1, f2);
  const int dir1 =
      directionSign(p.srcBeg1, p.srcEnd1, reg, xyz, box, p.aligned != 0 ? e1 : e2, src, srcXyz, srcBox, f1);
  const int dir2 =
      directionSign(p.srcBeg2, p.srcEnd2, reg, xyz, box, p.aligned != 0 ? e2 : e1, src, srcXyz, srcBox, f2);

  // The source box one node layer inside the source region: the first layer
  // outside this patch maps onto it.
  Box inner = srcBox;
  inner.ibeg += ss.di;
  inner.iend += ss.di;
  inner.jbeg += ss.dj;
  inner.jend += ss.dj;
  inner.kbeg += ss.dk;
  inner.kend += ss.dk;
  return patchTransform(p.face, sp.face, dir1, dir2, p.aligned, s, ss, box, inner);
}

}  // namespace vorn
